using UnrealBuildTool;

public class StandInOnlyProbe : ModuleRules
{
	public StandInOnlyProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
