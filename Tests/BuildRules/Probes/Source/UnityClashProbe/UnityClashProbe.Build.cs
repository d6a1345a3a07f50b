using UnrealBuildTool;

public class UnityClashProbe : ModuleRules
{
	public UnityClashProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
