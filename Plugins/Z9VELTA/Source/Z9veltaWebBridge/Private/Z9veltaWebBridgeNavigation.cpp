// Alt+R and auto-detect navigation: the catalog page of the selected product or finish.
#include "Z9veltaWebBridge.h"

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "ContentBrowserModule.h"
#include "Editor.h"
#include "Engine/AssetUserData.h"
#include "Engine/StaticMesh.h"
#include "Components/StaticMeshComponent.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Docking/TabManager.h"
#include "GameFramework/Actor.h"
#include "IContentBrowserSingleton.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Modules/ModuleManager.h"
#include "SWebBrowser.h"
#include "Selection.h"
#include "Templates/Casts.h"
#include "UObject/Class.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "Widgets/Docking/SDockTab.h"
#include "Widgets/SWidget.h"
#include "Z9ProductData.h"
#include "Z9veltaWebBridgeSettings.h"

namespace
{
	/** "Z9_FinishID" from the package metadata of a constant material instance; empty otherwise. */
	FString GetFinishID(UObject* Object)
	{
		// Any object other than a constant material instance, null included, gives an empty ID.
		UMaterialInstanceConstant* Material = Cast<UMaterialInstanceConstant>(Object);
		if (Material == nullptr)
		{
			return FString();
		}
		// Metadata is kept per package and keyed by object, so the lookup goes through the
		// material's outermost package. A missing package or missing metadata also gives an empty
		// ID.
		UPackage* Package = Material->GetOutermost();
		UMetaData* MetaData = Package ? Package->GetMetaData() : nullptr;
		return MetaData ? MetaData->GetValue(Material, TEXT("Z9_FinishID")) : FString();
	}

	/** The static meshes of the editor's selected actors, in selection and component order. */
	TArray<UStaticMesh*> GetSelectedMeshes(int32* OutActorCount = nullptr)
	{
		TArray<UStaticMesh*> Meshes;
		USelection* Selection = GEditor ? GEditor->GetSelectedActors() : nullptr;
		// The count covers all selected objects, taken before non-actors are skipped. Without an
		// editor it is 0 and the result is empty.
		if (OutActorCount)
		{
			*OutActorCount = Selection ? Selection->Num() : 0;
		}
		if (Selection == nullptr)
		{
			return Meshes;
		}
		for (int32 Index = 0; Index < Selection->Num(); ++Index)
		{
			AActor* Actor = Cast<AActor>(Selection->GetSelectedObject(Index));
			if (Actor == nullptr)
			{
				continue;
			}
			TInlineComponentArray<UStaticMeshComponent*> Components;
			// False leaves out components of child actors, so only the actor's own components are
			// scanned.
			Actor->GetComponents(Components, false);
			for (UStaticMeshComponent* Component : Components)
			{
				// Components with no mesh are skipped. A mesh used by several components or actors
				// appears once per use.
				if (Component && Component->GetStaticMesh())
				{
					Meshes.Add(Component->GetStaticMesh());
				}
			}
		}
		return Meshes;
	}
}

FString FZ9veltaWebBridgeModule::GetProductPageURL(const FString& ProductID)
{
	// The ID is inserted as given, with no escaping. Example: ID "P100" gives the base address
	// followed by "/go/product/P100".
	return FString::Printf(TEXT("%s/go/product/%s"), Z9veltaWebBridgeSettings::CatalogSiteBaseAddress, *ProductID);
}

FString FZ9veltaWebBridgeModule::GetFinishPageURL(const FString& FinishID)
{
	return FString::Printf(TEXT("%s/go/finish/%s"), Z9veltaWebBridgeSettings::CatalogSiteBaseAddress, *FinishID);
}

void FZ9veltaWebBridgeModule::LoadInCatalogBrowser(const FString& URL)
{
	// Does nothing when the browser does not exist.
	if (CatalogBrowser.IsValid())
	{
		CatalogBrowser->LoadURL(URL);
	}
}

bool FZ9veltaWebBridgeModule::IsCatalogTabOpen() const
{
	return CatalogTab.IsValid();
}

void FZ9veltaWebBridgeModule::HandleViewProductDetails()
{
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R pressed!"));
	if (GEditor == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("Z9SmartPanel: Alt+R - GEditor is null"));
		return;
	}
	// Opens or focuses the catalog tab before inspecting the selection, so there is a browser to
	// navigate.
	FGlobalTabmanager::Get()->TryInvokeTab(FTabId(FName(TEXT("Z9VELTA App"))));

	bool bContentBrowserFocused = false;
	TSharedPtr<SWidget> Widget = FSlateApplication::IsInitialized() ? FSlateApplication::Get().GetKeyboardFocusedWidget() : nullptr;
	// Walks from the keyboard-focused widget up the parent chain. Any ancestor whose type name
	// contains either text, in any case, counts as the Content Browser. With no focused widget or
	// no Slate, the viewport path runs.
	for (; Widget.IsValid(); Widget = Widget->GetParentWidget())
	{
		const FString TypeName = Widget->GetTypeAsString();
		if (TypeName.Contains(TEXT("SContentBrowser"), ESearchCase::IgnoreCase) || TypeName.Contains(TEXT("SAssetView"), ESearchCase::IgnoreCase))
		{
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Content Browser has focus (detected: %s)"), *TypeName);
			bContentBrowserFocused = true;
			break;
		}
	}
	if (!bContentBrowserFocused)
	{
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Viewport/other panel has focus"));
	}

	// Content Browser focus uses only the asset selection, and otherwise only the actor selection
	// is used; neither path falls back to the other.
	if (bContentBrowserFocused)
	{
		if (!RunContentBrowserPath())
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R pressed but no Z9 asset selected in Content Browser"));
		}
	}
	else if (!RunViewportPath())
	{
		UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R pressed but no Z9 asset selected in viewport"));
	}
}

bool FZ9veltaWebBridgeModule::RunViewportPath()
{
	USelection* Selection = GEditor->GetSelectedActors();
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Checking viewport selection, %d actors selected"), Selection ? Selection->Num() : 0);
	// The first mesh with valid product data decides; meshes with no data or invalid data are
	// skipped.
	for (UStaticMesh* Mesh : GetSelectedMeshes())
	{
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found mesh: %s"), *Mesh->GetName());
		UZ9ProductData* Data = GetProductDataFromMesh(Mesh);
		if (Data == nullptr)
		{
			UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R - No ProductData found on mesh %s"), *Mesh->GetName());
			continue;
		}
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found ProductData, ProductID: %s, IsValid: %d"), *Data->ProductID, Data->IsValid() ? 1 : 0);
		if (!Data->IsValid())
		{
			continue;
		}
		// Returns true even without a browser, so the caller's warning means no product was found,
		// not that navigation failed. Unlike auto-detect, this path leaves LastDisplayedID
		// unchanged.
		if (CatalogBrowser.IsValid())
		{
			CatalogBrowser->LoadURL(GetProductPageURL(Data->ProductID));
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Navigating to product %s"), *Data->ProductID);
		}
		return true;
	}
	return false;
}

bool FZ9veltaWebBridgeModule::RunContentBrowserPath()
{
	// Loads the Content Browser module if needed; the checked variant asserts if it cannot be
	// loaded.
	FContentBrowserModule& ContentBrowserModule = FModuleManager::LoadModuleChecked<FContentBrowserModule>(TEXT("ContentBrowser"));
	TArray<FAssetData> Selected;
	ContentBrowserModule.Get().GetSelectedAssets(Selected);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Checking Content Browser, %d assets selected"), Selected.Num());
	// Assets are tried in selection order. The first constant material instance with a finish ID,
	// or the first static mesh with valid product data, wins; assets of other classes are skipped.
	for (const FAssetData& Asset : Selected)
	{
		const FString AssetName = Asset.AssetName.ToString();
		// The class is compared by its short name, without its package path.
		const FString ClassName = Asset.AssetClassPath.GetAssetName().ToString();
		UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Asset: %s, Class: %s"), *AssetName, *ClassName);
		if (ClassName == TEXT("MaterialInstanceConstant"))
		{
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found MaterialInstanceConstant: %s"), *AssetName);
			// GetAsset loads the asset if it is not in memory. A failed load moves on to the next
			// asset.
			UMaterialInstanceConstant* Material = Cast<UMaterialInstanceConstant>(Asset.GetAsset());
			if (Material == nullptr)
			{
				UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R - Failed to load material instance"));
				continue;
			}
			const FString FinishID = GetFinishID(Material);
			if (FinishID.IsEmpty())
			{
				UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R - No Z9_FinishID parameter found on material"));
				continue;
			}
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found FinishID parameter: %s"), *FinishID);
			if (CatalogBrowser.IsValid())
			{
				CatalogBrowser->LoadURL(GetFinishPageURL(FinishID));
				UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Navigating to finish collection %s"), *FinishID);
			}
			return true;
		}
		if (ClassName == TEXT("StaticMesh"))
		{
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found StaticMesh: %s"), *AssetName);
			UStaticMesh* Mesh = Cast<UStaticMesh>(Asset.GetAsset());
			if (Mesh == nullptr)
			{
				UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R - Failed to load static mesh"));
				continue;
			}
			UZ9ProductData* Data = GetProductDataFromMesh(Mesh);
			if (Data == nullptr || !Data->IsValid())
			{
				UE_LOG(LogTemp, Warning, TEXT("Z9SmartPanel: Alt+R - No Z9ProductData found on static mesh"));
				continue;
			}
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Found ProductID: %s"), *Data->ProductID);
			if (CatalogBrowser.IsValid())
			{
				CatalogBrowser->LoadURL(GetProductPageURL(Data->ProductID));
				UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Alt+R - Navigating to product %s"), *Data->ProductID);
			}
			return true;
		}
	}
	return false;
}

UZ9ProductData* FZ9veltaWebBridgeModule::GetProductDataFromMesh(UStaticMesh* Mesh)
{
	if (Mesh == nullptr)
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: GetProductDataFromMesh - Mesh is null"));
		return nullptr;
	}
	const TArray<UAssetUserData*>* UserData = Mesh->GetAssetUserDataArray();
	if (UserData == nullptr)
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: GetProductDataFromMesh - No AssetUserData array on mesh %s"), *Mesh->GetName());
		return nullptr;
	}
	UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: GetProductDataFromMesh - Mesh %s has %d user data entries"), *Mesh->GetName(), UserData->Num());
	// Entries are scanned in order and the first product-data entry is returned. Null entries fail
	// the cast and are skipped.
	for (UAssetUserData* Entry : *UserData)
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: GetProductDataFromMesh - UserData class: %s"), Entry ? *Entry->GetClass()->GetName() : TEXT("null"));
		if (UZ9ProductData* Data = Cast<UZ9ProductData>(Entry))
		{
			UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: GetProductDataFromMesh - Found Z9ProductData with ID: %s"), *Data->ProductID);
			return Data;
		}
	}
	UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: GetProductDataFromMesh - No Z9ProductData found on mesh %s"), *Mesh->GetName());
	return nullptr;
}

void FZ9veltaWebBridgeModule::OnViewportSelectionChanged(UObject* Object)
{
	if (GEditor == nullptr)
	{
		return;
	}
	// Auto-navigation needs both the Auto-Detect box checked and the catalog tab open.
	if (!bAutoDetectEnabled)
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: Selection changed but auto-navigate is disabled"));
		return;
	}
	if (!IsCatalogTabOpen())
	{
		UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: Selection changed but panel is not open"));
		return;
	}
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Auto-navigate triggered - Viewport selection changed"));
	// Reads the editor's whole actor selection rather than the passed object. The first mesh with
	// valid product data decides, and the handler stops there whether or not it navigates.
	for (UStaticMesh* Mesh : GetSelectedMeshes())
	{
		UZ9ProductData* Data = GetProductDataFromMesh(Mesh);
		if (Data == nullptr || !Data->IsValid())
		{
			continue;
		}
		// If the ID matches the last shown one, ignoring case, the page is not reloaded.
		if (Data->ProductID.Equals(LastDisplayedID, ESearchCase::IgnoreCase))
		{
			UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: Product %s already displayed, skipping reload"), *Data->ProductID);
		}
		else
		{
			NavigateToProductIfNew(Mesh);
		}
		return;
	}
}

void FZ9veltaWebBridgeModule::OnContentBrowserSelectionChanged(const TArray<FAssetData>& SelectedAssets, bool bIsPrimaryBrowser)
{
	// Same gates as the viewport handler.
	if (!bAutoDetectEnabled || !IsCatalogTabOpen())
	{
		return;
	}
	// The first matching asset decides, as in RunContentBrowserPath. Navigation goes through the
	// IfNew helpers, which record LastDisplayedID.
	for (const FAssetData& Asset : SelectedAssets)
	{
		const FString ClassName = Asset.AssetClassPath.GetAssetName().ToString();
		if (ClassName == TEXT("MaterialInstanceConstant"))
		{
			UMaterialInstanceConstant* Material = Cast<UMaterialInstanceConstant>(Asset.GetAsset());
			if (Material == nullptr)
			{
				continue;
			}
			const FString FinishID = GetFinishID(Material);
			if (FinishID.IsEmpty())
			{
				continue;
			}
			if (FinishID.Equals(LastDisplayedID, ESearchCase::IgnoreCase))
			{
				UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: Finish %s already displayed, skipping reload"), *FinishID);
			}
			else
			{
				NavigateToFinishIfNew(Material);
			}
			return;
		}
		if (ClassName == TEXT("StaticMesh"))
		{
			UStaticMesh* Mesh = Cast<UStaticMesh>(Asset.GetAsset());
			if (Mesh == nullptr)
			{
				continue;
			}
			UZ9ProductData* Data = GetProductDataFromMesh(Mesh);
			if (Data == nullptr || !Data->IsValid())
			{
				continue;
			}
			if (Data->ProductID.Equals(LastDisplayedID, ESearchCase::IgnoreCase))
			{
				UE_LOG(LogTemp, Verbose, TEXT("Z9SmartPanel: Product %s already displayed, skipping reload"), *Data->ProductID);
			}
			else
			{
				NavigateToProductIfNew(Mesh);
			}
			return;
		}
	}
}

void FZ9veltaWebBridgeModule::NavigateToProductIfNew(UStaticMesh* Mesh)
{
	UZ9ProductData* Data = GetProductDataFromMesh(Mesh);
	// Re-checks the data and the ID, so it can be called directly with any mesh.
	if (Data == nullptr || !Data->IsValid() || Data->ProductID.Equals(LastDisplayedID, ESearchCase::IgnoreCase))
	{
		return;
	}
	// Recorded before loading, even when the browser does not exist. LastDisplayedID holds
	// whichever product or finish ID was shown last.
	LastDisplayedID = Data->ProductID;
	const FString URL = GetProductPageURL(Data->ProductID);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Navigating to product %s"), *Data->ProductID);
	LoadInCatalogBrowser(URL);
}

void FZ9veltaWebBridgeModule::NavigateToFinishIfNew(UObject* Object)
{
	const FString FinishID = GetFinishID(Object);
	if (FinishID.IsEmpty() || FinishID.Equals(LastDisplayedID, ESearchCase::IgnoreCase))
	{
		return;
	}
	// Same bookkeeping for finishes. Example: selecting finish "F1" loads its page, and a later
	// "f1" loads nothing.
	LastDisplayedID = FinishID;
	const FString URL = GetFinishPageURL(FinishID);
	UE_LOG(LogTemp, Display, TEXT("Z9SmartPanel: Auto-navigate to finish collection %s"), *FinishID);
	LoadInCatalogBrowser(URL);
}
