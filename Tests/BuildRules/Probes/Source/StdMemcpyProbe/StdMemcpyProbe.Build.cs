using UnrealBuildTool;

public class StdMemcpyProbe : ModuleRules
{
	public StdMemcpyProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
