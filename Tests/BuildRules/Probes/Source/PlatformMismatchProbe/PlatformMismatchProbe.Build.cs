using UnrealBuildTool;

public class PlatformMismatchProbe : ModuleRules
{
	public PlatformMismatchProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
