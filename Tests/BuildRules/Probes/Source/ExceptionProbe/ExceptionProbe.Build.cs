using UnrealBuildTool;

public class ExceptionProbe : ModuleRules
{
	public ExceptionProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
