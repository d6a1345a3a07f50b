using UnrealBuildTool;

public class ShadowProbe : ModuleRules
{
	public ShadowProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
