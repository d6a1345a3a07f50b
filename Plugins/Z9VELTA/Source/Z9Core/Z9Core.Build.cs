using UnrealBuildTool;

public class Z9Core : ModuleRules
{
	public Z9Core(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine", "Json", "HTTP", "Z9Import" });

		PrivateDependencyModuleNames.AddRange(new string[] { "AssetRegistry", "ContentBrowser", "DesktopPlatform", "Slate", "SlateCore", "UnrealEd" });

		// Per-user protection of the cookie jar (Private/Windows, Private/Linux).
		if (Target.Platform == UnrealTargetPlatform.Win64)
		{
			PublicSystemLibraries.Add("crypt32.lib");
		}
		else if (Target.Platform == UnrealTargetPlatform.Linux)
		{
			PrivateDependencyModuleNames.Add("OpenSSL");
		}
	}
}
