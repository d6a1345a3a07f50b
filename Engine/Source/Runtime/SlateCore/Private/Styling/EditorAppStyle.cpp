// The editor's application style set ("EditorStyle"): editor icons, tab icons and editor widget styles. Lookups it
// cannot answer fall back to the core style.
#include "Misc/Paths.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateTypes.h"
#include "Styling/StyleColors.h"

namespace
{
	// Editor icons: style name and image (SVG under the editor's Slate content folder).
	const TCHAR* const GEditorIcons[][2] = {
		{TEXT("MessageLog.Note"), TEXT("Starship/Common/info")},
		{TEXT("MessageLog.Warning"), TEXT("Starship/Common/alert-triangle")},
		{TEXT("MessageLog.Error"), TEXT("Starship/Common/alert-circle")},
		{TEXT("MessageLog.TabIcon"), TEXT("Starship/Common/MessageLog")},
		{TEXT("Icons.Warning"), TEXT("Starship/Common/alert-triangle")},
		{TEXT("Icons.Error"), TEXT("Starship/Common/alert-circle")},
		{TEXT("Icons.Info"), TEXT("Starship/Common/info")},
		{TEXT("Icons.Refresh"), TEXT("Starship/Common/Update")},
		{TEXT("Icons.Search"), TEXT("Starship/Common/search")},
		{TEXT("Icons.FolderOpen"), TEXT("Starship/Common/folder-open")},
		{TEXT("Icons.FolderClosed"), TEXT("Starship/Common/folder-closed")},
		{TEXT("Icons.Save"), TEXT("Starship/Common/save")},
		{TEXT("Icons.Visible"), TEXT("Starship/Common/visible")},
		{TEXT("Icons.Hidden"), TEXT("Starship/Common/hidden")},
		{TEXT("Icons.BrowseContent"), TEXT("Starship/Common/BrowseContent")},
		{TEXT("Icons.Toolbar.Settings"), TEXT("Starship/Common/settings")},
		{TEXT("Icons.Toolbar.Play"), TEXT("Starship/MainToolbar/play")},
		{TEXT("Icons.Toolbar.Stop"), TEXT("Starship/MainToolbar/stop")},
		{TEXT("LevelEditor.Tabs.Outliner"), TEXT("Starship/AssetIcons/WorldOutliner")},
		{TEXT("LevelEditor.Tabs.Details"), TEXT("Starship/Common/Details")},
		{TEXT("LevelEditor.Tabs.Viewports"), TEXT("Starship/Common/Viewports")},
		{TEXT("LevelEditor.Tabs.ContentBrowser"), TEXT("Starship/Common/ContentBrowser")},
		{TEXT("LevelEditor.Tabs.Layers"), TEXT("Starship/Common/Layers")},
		{TEXT("LevelEditor.Tabs.Modes"), TEXT("Starship/Common/EditorModes")},
		{TEXT("LevelEditor.Tabs.StatsViewer"), TEXT("Starship/Common/Statistics")},
		{TEXT("LevelEditor.Tabs.WorldBrowser"), TEXT("Starship/Common/WorldBrowser")},
		{TEXT("LevelEditor.OpenContentBrowser"), TEXT("Starship/Common/ContentBrowser")},
		{TEXT("ContentBrowser.TabIcon"), TEXT("Starship/Common/ContentBrowser")},
		{TEXT("ContentBrowser.AssetTreeFolderOpen"), TEXT("Starship/Common/folder-open")},
		{TEXT("ContentBrowser.AssetTreeFolderClosed"), TEXT("Starship/Common/folder-closed")},
		{TEXT("SceneOutliner.FolderOpen"), TEXT("Starship/Common/folder-open")},
		{TEXT("SceneOutliner.FolderClosed"), TEXT("Starship/Common/folder-closed")},
		{TEXT("ClassIcon.Actor"), TEXT("Starship/AssetIcons/Actor_16")},
		{TEXT("ClassIcon.StaticMeshActor"), TEXT("Starship/AssetIcons/StaticMeshActor_16")},
		{TEXT("ClassIcon.StaticMeshComponent"), TEXT("Starship/AssetIcons/StaticMesh_16")},
		{TEXT("ClassIcon.StaticMesh"), TEXT("Starship/AssetIcons/StaticMesh_16")},
		{TEXT("ClassIcon.Material"), TEXT("Starship/AssetIcons/Material_16")},
		{TEXT("ClassIcon.World"), TEXT("Starship/AssetIcons/World_16")},
		{TEXT("ClassIcon.PointLight"), TEXT("Starship/AssetIcons/PointLight_16")},
		{TEXT("ClassIcon.Folder"), TEXT("Starship/Common/folder-closed")},
		{TEXT("EditorViewport.TranslateMode"), TEXT("Starship/EditorViewport/translate")},
		{TEXT("EditorViewport.RotateMode"), TEXT("Starship/EditorViewport/rotate")},
		{TEXT("EditorViewport.ScaleMode"), TEXT("Starship/EditorViewport/scale")},
		{TEXT("MainFrame.AboutUnrealEd"), TEXT("Starship/Common/unreal-circle-thin")},
		{TEXT("PlacementBrowser.Icons.All"), TEXT("Starship/Common/PlaceActors")},
	};

	class FEditorAppStyleSet : public FSlateStyleSet
	{
	public:
		FEditorAppStyleSet() : FSlateStyleSet(TEXT("EditorStyle"))
		{
			SetParentStyleName(FCoreStyle::GetStyleSetName());
			SetContentRoot(FPaths::EngineContentDir() / TEXT("Editor/Slate"));
			SetCoreContentRoot(FPaths::EngineContentDir() / TEXT("Slate"));

			const FVector2D Icon16x16(16.0, 16.0);
			for (const auto& Icon : GEditorIcons)
			{
				Set(Icon[0], new FSlateVectorImageBrush(RootToContentDir(Icon[1], TEXT(".svg")), Icon16x16));
			}

			Set(TEXT("ToolBar.Background"), new FSlateColorBrush(FStyleColors::Panel));
			Set(TEXT("Menu.Background"), new FSlateColorBrush(FStyleColors::Dropdown));
			Set(TEXT("Docking.Tab.ContentAreaBrush"), new FSlateColorBrush(FStyleColors::Recessed));
			Set(TEXT("DetailsView.CategoryTop"), new FSlateColorBrush(FStyleColors::Header));
			Set(TEXT("DetailsView.CategoryMiddle"), new FSlateColorBrush(FStyleColors::Panel));
			Set(TEXT("Graph.Panel.SolidBackground"), new FSlateColorBrush(FStyleColors::Background));

			Set(TEXT("PropertyWindow.NormalFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 8.0f));
			Set(TEXT("PropertyWindow.BoldFont"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 8.0f));
			Set(TEXT("DetailsView.CategoryFontStyle"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f));

			const FTextBlockStyle NormalText = FTextBlockStyle()
				.SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Regular"), 10.0f))
				.SetColorAndOpacity(FSlateColor::UseForeground());
			Set(TEXT("LargeText"), FTextBlockStyle(NormalText).SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 11.0f)));
			Set(TEXT("HeadingExtraSmall"), FTextBlockStyle(NormalText).SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 10.0f)));

			auto FlatButton = [](const FSlateColor& Color) {
				return FButtonStyle()
					.SetNormal(FSlateRoundedBoxBrush(Color, 4.0f))
					.SetHovered(FSlateRoundedBoxBrush(Color, 4.0f))
					.SetPressed(FSlateRoundedBoxBrush(Color, 4.0f))
					.SetDisabled(FSlateRoundedBoxBrush(FStyleColors::Dropdown, 4.0f))
					.SetNormalPadding(FMargin(8.0f, 2.0f))
					.SetPressedPadding(FMargin(8.0f, 3.0f, 8.0f, 1.0f));
			};
			Set(TEXT("FlatButton.Default"), FlatButton(FStyleColors::Secondary));
			Set(TEXT("FlatButton.Primary"), FlatButton(FStyleColors::Primary));
			Set(TEXT("FlatButton.Success"), FlatButton(FStyleColors::Success));
			Set(TEXT("FlatButton.Danger"), FlatButton(FStyleColors::Error));
		}
	};
}

namespace UE::Slate::Private
{
	FSlateStyleSet* CreateEditorAppStyle()
	{
		return new FEditorAppStyleSet();
	}
}
