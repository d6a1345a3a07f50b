using UnrealBuildTool;

public class UndefProbe : ModuleRules
{
	public UndefProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
