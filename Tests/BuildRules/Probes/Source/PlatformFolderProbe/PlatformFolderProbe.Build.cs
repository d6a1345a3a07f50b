using UnrealBuildTool;

public class PlatformFolderProbe : ModuleRules
{
	public PlatformFolderProbe(ReadOnlyTargetRules Target) : base(Target)
	{
		PublicDependencyModuleNames.AddRange(new string[] { "Core" });

		if (Target.Platform == UnrealTargetPlatform.Win64)
		{
			PrivateDependencyModuleNames.AddRange(new string[] { "WindowsOnlyProbeDependency" });
			PublicSystemLibraries.Add("crypt32.lib");
		}
		else if (Target.Platform == UnrealTargetPlatform.Linux)
		{
			PrivateDependencyModuleNames.Add("OpenSSL");
		}
		else
		{
			PrivateDependencyModuleNames.Add("OtherPlatformProbeDependency");
		}
	}
}
