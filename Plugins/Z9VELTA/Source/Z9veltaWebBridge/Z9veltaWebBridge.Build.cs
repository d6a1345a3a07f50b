using UnrealBuildTool;

public class Z9veltaWebBridge : ModuleRules
{
	public Z9veltaWebBridge(ReadOnlyTargetRules Target) : base(Target)
	{
		PCHUsage = ModuleRules.PCHUsageMode.UseExplicitOrSharedPCHs;

		PublicDependencyModuleNames.AddRange(new string[] { "Core", "CoreUObject", "Engine" });

		PrivateDependencyModuleNames.AddRange(new string[] { "Z9Core", "Z9Import", "HTTPServer", "Json", "Slate", "SlateCore", "Projects", "AssetRegistry", "UnrealEd", "ImageWrapper" });

		// Scene product outliner
		PrivateDependencyModuleNames.AddRange(new string[] { "ApplicationCore", "InputCore", "DesktopPlatform", "ContentBrowser" });

		// Catalog tab, login window, commands, menus and Alt+R
		PrivateDependencyModuleNames.AddRange(new string[] { "WebBrowser", "ToolMenus", "LevelEditor", "EditorSubsystem" });
	}
}
