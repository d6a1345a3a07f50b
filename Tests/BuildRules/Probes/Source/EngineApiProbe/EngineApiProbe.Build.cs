using UnrealBuildTool;

public class EngineApiProbe : ModuleRules
{
	public EngineApiProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });
	}
}
