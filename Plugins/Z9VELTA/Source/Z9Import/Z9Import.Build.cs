using UnrealBuildTool;

public class Z9Import : ModuleRules
{
	public Z9Import(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });

		PrivateDependencyModuleNames.AddRange(new string[] { "Json", "AssetRegistry", "Slate", "SlateCore", "DesktopPlatform" });

		// Zip reading: the engine's bundled third-party libzip for the archive, zlib for inflating entries and their
		// CRC-32 checks.
		PrivateDependencyModuleNames.Add("libzip");
		PrivateDependencyModuleNames.Add("zlib");
	}
}
