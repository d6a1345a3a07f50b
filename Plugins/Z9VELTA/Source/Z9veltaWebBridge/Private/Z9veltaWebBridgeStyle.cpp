/*
 * Builds and keeps the module's single Slate style set: editor icons, a brand colour and two bold
 * heading fonts, each looked up by key name. The set lives in a static shared pointer. Initialize
 * creates and registers it, Shutdown unregisters and frees it, and Get dereferences it, so Get is
 * only usable between the two. Brush files are found under the Resources folder of the plugin
 * named Z9VELTA.
 */
#include "Z9veltaWebBridgeStyle.h"

#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"
#include "Rendering/SlateRenderer.h"
#include "Styling/CoreStyle.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateStyleMacros.h"
#include "Styling/SlateStyleRegistry.h"

// The image brush macros expand to RootToContentDir, so this sends them to the content root of the
// local Style in Create.
#define RootToContentDir Style->RootToContentDir

TSharedPtr<FSlateStyleSet> FZ9veltaWebBridgeStyle::StyleInstance = nullptr;

void FZ9veltaWebBridgeStyle::Initialize()
{
	// A second Initialize does nothing, so the set is never registered twice.
	if (!StyleInstance.IsValid())
	{
		StyleInstance = Create();
		FSlateStyleRegistry::RegisterSlateStyle(*StyleInstance);
	}
}

void FZ9veltaWebBridgeStyle::Shutdown()
{
	if (!StyleInstance.IsValid())
	{
		return;
	}
	FSlateStyleRegistry::UnRegisterSlateStyle(*StyleInstance);
	// By now the registry should have dropped its reference, so Reset destroys the set; ensure
	// reports if another holder still remains.
	ensure(StyleInstance.IsUnique());
	StyleInstance.Reset();
}

FName FZ9veltaWebBridgeStyle::GetStyleSetName()
{
	static FName StyleSetName(TEXT("Z9veltaWebBridgeStyle"));
	return StyleSetName;
}

void FZ9veltaWebBridgeStyle::ReloadTextures()
{
	if (FSlateApplication::IsInitialized())
	{
		FSlateApplication::Get().GetRenderer()->ReloadTextureResources();
	}
}

const ISlateStyle& FZ9veltaWebBridgeStyle::Get()
{
	// Requires Initialize to have run, since the pointer is dereferenced as it stands.
	return *StyleInstance;
}

TSharedRef<FSlateStyleSet> FZ9veltaWebBridgeStyle::Create()
{
	const FVector2D Icon16x16(16.0, 16.0);
	const FVector2D Icon20x20(20.0, 20.0);
	const FVector2D Icon40x40(40.0, 40.0);

	TSharedRef<FSlateStyleSet> Style = MakeShareable(new FSlateStyleSet(TEXT("Z9veltaWebBridgeStyle")));
	Style->SetContentRoot(FPaths::Combine(IPluginManager::Get().FindPlugin(TEXT("Z9VELTA"))->GetBaseDir(), TEXT("Resources")));

	Style->Set(TEXT("Z9veltaWebBridge.OpenPluginWindow"), new IMAGE_BRUSH_SVG(TEXT("Z9VELTA_Logo"), Icon40x40));
	Style->Set(TEXT("Z9VELTA.Red"), FLinearColor(0.623961f, 0.064803f, 0.038204f, 1.0f));
	Style->Set(TEXT("Z9VELTA.Z9VELTALargeIcon"), new IMAGE_BRUSH_SVG(TEXT("Z9VELTA_Logo"), Icon40x40));
	Style->Set(TEXT("Z9VELTA.Z9VELTAWindowIcon"), new IMAGE_BRUSH_SVG(TEXT("Z9VELTA_Logo"), Icon16x16));
	// IMAGE_BRUSH loads a .png file, unlike the SVG brushes around it.
	Style->Set(TEXT("Z9VELTA.NotificationIcon"), new IMAGE_BRUSH(TEXT("Z9VELTA_Logo_40x"), Icon20x20));
	Style->Set(TEXT("Z9VELTA.CatalogIcon"), new IMAGE_BRUSH_SVG(TEXT("Z9Catalog_icon"), Icon20x20));
	Style->Set(TEXT("Z9VELTA.CatalogIcon.Large"), new IMAGE_BRUSH_SVG(TEXT("Z9Catalog_icon"), Icon40x40));
	Style->Set(TEXT("Z9VELTA.OutlinerIcon"), new IMAGE_BRUSH_SVG(TEXT("Z9Outliner_icon"), Icon20x20));
	Style->Set(TEXT("Z9VELTA.OutlinerIcon.Large"), new IMAGE_BRUSH_SVG(TEXT("Z9Outliner_icon"), Icon40x40));
	Style->Set(TEXT("Z9VELTA.Heading"), DEFAULT_FONT(TEXT("Bold"), 14));
	Style->Set(TEXT("Z9VELTA.HeadingBig"), DEFAULT_FONT(TEXT("Bold"), 18));
	return Style;
}

#undef RootToContentDir
