using UnrealBuildTool;

public class TransitiveIncludeProbe : ModuleRules
{
	public TransitiveIncludeProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject" });
	}
}
