using UnrealBuildTool;

public class MkstempProbe : ModuleRules
{
	public MkstempProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
