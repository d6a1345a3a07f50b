using UnrealBuildTool;

public class SystemZipHeaderProbe : ModuleRules
{
	public SystemZipHeaderProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });

		PrivateDependencyModuleNames.Add("libzip");
	}
}
