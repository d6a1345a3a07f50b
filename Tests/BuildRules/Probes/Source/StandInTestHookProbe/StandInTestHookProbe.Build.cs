using UnrealBuildTool;

public class StandInTestHookProbe : ModuleRules
{
	public StandInTestHookProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
