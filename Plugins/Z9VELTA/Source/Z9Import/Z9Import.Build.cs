using UnrealBuildTool;

public class Z9Import : ModuleRules
{
	public Z9Import(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });

		PrivateDependencyModuleNames.AddRange(new string[] { "Json", "AssetRegistry", "Slate", "SlateCore", "DesktopPlatform" });

		// Zip reading (inflate and CRC-32 checks): the engine's bundled third-party libzip.
		PrivateDependencyModuleNames.Add("libzip");
	}
}
