// Style sets: registration, brush lookups (present, missing, optional), content paths, widget styles, parents,
// and the application style the editor provides.
#include "CoreMinimal.h"
#include "Brushes/SlateImageBrush.h"
#include "Logging/LogCapture.h"
#include "Misc/Paths.h"
#include "Styling/AppStyle.h"
#include "Styling/CoreStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/SlateTypes.h"
#include "Textures/SlateIcon.h"

#include <gtest/gtest.h>

namespace
{
	/** A plug-in style set, registered for the test's lifetime. */
	struct FScopedPluginStyle
	{
		explicit FScopedPluginStyle(const TCHAR* Name) : Style(MakeShared<FSlateStyleSet>(Name))
		{
			Style->SetContentRoot(TEXT("/Plugins/Z9VELTA/Resources"));
			Style->Set(TEXT("Z9.Icon"), new FSlateImageBrush(Style->RootToContentDir(TEXT("Icon128"), TEXT(".png")), FVector2D(40.0, 40.0)));
			EXPECT_TRUE(FSlateStyleRegistry::RegisterSlateStyle(*Style));
		}
		~FScopedPluginStyle() { FSlateStyleRegistry::UnRegisterSlateStyle(*Style); }

		TSharedRef<FSlateStyleSet> Style;
	};
}

TEST(StyleTest, RegistryFindsRegisteredSetsOnly)
{
	const FName Name(TEXT("Z9StyleRegistryTest"));
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(Name), nullptr);
	{
		FScopedPluginStyle Plugin(TEXT("Z9StyleRegistryTest"));
		EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(Name), &Plugin.Style.Get());

		// A second set under the same name is refused and the first stays.
		FLogCapture Capture;
		FSlateStyleSet Duplicate(Name);
		EXPECT_FALSE(FSlateStyleRegistry::RegisterSlateStyle(Duplicate));
		EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("already registered")));
		EXPECT_FALSE(FSlateStyleRegistry::UnRegisterSlateStyle(Duplicate));
		EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(Name), &Plugin.Style.Get());
	}
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(Name), nullptr);
	EXPECT_FALSE(FSlateStyleRegistry::UnRegisterSlateStyle(Name));
}

TEST(StyleTest, BrushLookupsForPresentAndMissingNames)
{
	FScopedPluginStyle Plugin(TEXT("Z9StyleBrushTest"));
	const FSlateStyleSet& Style = Plugin.Style.Get();

	const FSlateBrush* Icon = Style.GetBrush(TEXT("Z9.Icon"));
	ASSERT_NE(Icon, nullptr);
	EXPECT_EQ(Icon->GetResourceName(), FName(TEXT("/Plugins/Z9VELTA/Resources/Icon128.png")));
	EXPECT_EQ(Icon->GetImageSize(), FVector2D(40.0, 40.0));
	EXPECT_EQ(Icon->GetDrawType(), ESlateBrushDrawType::Image);
	// The specifier is appended to the name as given.
	EXPECT_EQ(Style.GetBrush(TEXT("Z9"), ".Icon"), Icon);

	// A missing brush: GetBrush gives the missing-image brush and warns once; GetOptionalBrush gives its default.
	FLogCapture Capture;
	const FSlateBrush* Missing = Style.GetBrush(TEXT("Z9.Nope"));
	Style.GetBrush(TEXT("Z9.Nope"));
	EXPECT_EQ(Missing, Style.GetDefaultBrush());
	EXPECT_TRUE(Missing->GetResourceName().ToString().EndsWith(TEXT("Slate/Checkerboard.png")));
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Warning, TEXT("'Z9.Nope'")), 1);
	EXPECT_EQ(Style.GetOptionalBrush(TEXT("Z9.Nope")), FStyleDefaults::GetNoBrush());
	EXPECT_EQ(Style.GetOptionalBrush(TEXT("Z9.Nope"), nullptr, nullptr), nullptr);
	EXPECT_EQ(Style.GetOptionalBrush(TEXT("Z9.Icon"), nullptr, nullptr), Icon);
	EXPECT_EQ(Capture.CountSubstring(ELogVerbosity::Warning, TEXT("Z9.")), 1);
}

TEST(StyleTest, ContentPathsJoinRootPathAndExtension)
{
	FSlateStyleSet Style(TEXT("Z9StylePathTest"));
	Style.SetContentRoot(TEXT("/Root/Resources"));
	Style.SetCoreContentRoot(TEXT("/Engine/Slate"));
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{Style.RootToContentDir(TEXT("Icons/Logo"), TEXT(".png")), TEXT("/Root/Resources/Icons/Logo.png")},
		{Style.RootToContentDir("Icons/Logo", TEXT(".svg")), TEXT("/Root/Resources/Icons/Logo.svg")},
		{Style.RootToContentDir(FString(TEXT("Logo.png"))), TEXT("/Root/Resources/Logo.png")},
		{Style.RootToCoreContentDir(TEXT("Common/Check"), TEXT(".png")), TEXT("/Engine/Slate/Common/Check.png")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Actual, FString(Case.Expected));
	}
}

TEST(StyleTest, WidgetStylesValuesAndParentFallback)
{
	FScopedPluginStyle Plugin(TEXT("Z9StyleWidgetTest"));
	FSlateStyleSet& Style = Plugin.Style.Get();
	Style.SetParentStyleName(FCoreStyle::GetStyleSetName());
	Style.Set(TEXT("Z9.Button"), FButtonStyle().SetNormalPadding(FMargin(7.0f)));
	Style.Set(TEXT("Z9.Spacing"), 6.0f);
	Style.Set(TEXT("Z9.Accent"), FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
	Style.Set(TEXT("Z9.Title"), FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 18.0f));

	EXPECT_EQ(Style.GetWidgetStyle<FButtonStyle>(TEXT("Z9.Button")).NormalPadding, FMargin(7.0f));
	EXPECT_TRUE(Style.HasWidgetStyle<FButtonStyle>(TEXT("Z9.Button")));
	EXPECT_FALSE(Style.HasWidgetStyle<FTextBlockStyle>(TEXT("Z9.Button")));
	EXPECT_FLOAT_EQ(Style.GetFloat(TEXT("Z9.Spacing")), 6.0f);
	EXPECT_EQ(Style.GetColor(TEXT("Z9.Accent")), FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
	EXPECT_EQ(Style.GetFontStyle(TEXT("Z9.Title")).TypefaceFontName, FName(TEXT("Bold")));
	EXPECT_FLOAT_EQ(Style.GetFontStyle(TEXT("Z9.Title")).Size, 18.0f);

	// Asked as the wrong type, a widget style gives the type's default and an error.
	FLogCapture Capture;
	const FTextBlockStyle& WrongType = Style.GetWidgetStyle<FTextBlockStyle>(TEXT("Z9.Button"));
	EXPECT_EQ(&WrongType, &FTextBlockStyle::GetDefault());
	EXPECT_TRUE(Capture.ContainsSubstring(ELogVerbosity::Error, TEXT("requested as a FTextBlockStyle but is a FButtonStyle")));

	// Names the set does not define come from its parent.
	EXPECT_EQ(Style.GetBrush(TEXT("WhiteBrush")), FCoreStyle::Get().GetBrush(TEXT("WhiteBrush")));
	EXPECT_EQ(&Style.GetWidgetStyle<FButtonStyle>(TEXT("Button")), &FCoreStyle::Get().GetWidgetStyle<FButtonStyle>(TEXT("Button")));
	EXPECT_FLOAT_EQ(Style.GetFontStyle(TEXT("NormalFont")).Size, FCoreStyle::Get().GetFontStyle(TEXT("NormalFont")).Size);
}

TEST(StyleTest, TheEditorAppStyleHasTheEditorIcons)
{
	EXPECT_EQ(FAppStyle::GetAppStyleSetName(), FName(TEXT("EditorStyle")));
	EXPECT_EQ(FAppStyle::Get().GetStyleSetName(), FName(TEXT("EditorStyle")));
	const TCHAR* const RequiredBrushes[] = {
		TEXT("MessageLog.Note"), TEXT("Icons.Warning"), TEXT("Icons.Error"), TEXT("Icons.Info"), TEXT("Icons.Refresh"), TEXT("Icons.Search"),
		TEXT("Icons.FolderOpen"), TEXT("Icons.Save"), TEXT("Icons.Visible"), TEXT("Icons.Hidden"), TEXT("LevelEditor.Tabs.Outliner"),
		TEXT("ToolBar.Background"), TEXT("NotificationList.SuccessImage"), TEXT("NotificationList.FailImage"), TEXT("WhiteBrush"),
	};
	for (const TCHAR* Name : RequiredBrushes)
	{
		SCOPED_TRACE(FString(Name));
		const FSlateBrush* Brush = FAppStyle::GetOptionalBrush(Name, nullptr, nullptr);
		ASSERT_NE(Brush, nullptr);
		EXPECT_EQ(FAppStyle::GetBrush(Name), Brush);
		EXPECT_NE(Brush, FAppStyle::GetDefaultBrush());
		// Icons made from the app style's name resolve to the same brush.
		EXPECT_EQ(FSlateIcon(FAppStyle::GetAppStyleSetName(), Name).GetIcon(), Brush);
	}
	EXPECT_EQ(FAppStyle::GetBrush(TEXT("Z9.NotAnEditorBrush")), FAppStyle::GetDefaultBrush());
	EXPECT_EQ(FSlateIcon(TEXT("NoSuchStyleSet"), TEXT("Icons.Warning")).GetIcon(), FStyleDefaults::GetNoBrush());
	EXPECT_FALSE(FSlateIcon().IsSet());

	const FSlateFontInfo Font = FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 12.0f);
	EXPECT_EQ(Font.TypefaceFontName, FName(TEXT("Bold")));
	EXPECT_FLOAT_EQ(Font.Size, 12.0f);
	ASSERT_NE(Font.GetCompositeFont(), nullptr);
	ASSERT_NE(Font.GetCompositeFont()->FindTypeface(TEXT("Bold")), nullptr);
	EXPECT_TRUE(Font.GetCompositeFont()->FindTypeface(TEXT("Bold"))->FontFilename.EndsWith(TEXT("Roboto-Bold.ttf")));
}
