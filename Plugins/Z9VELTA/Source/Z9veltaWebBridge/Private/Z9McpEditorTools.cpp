#include "Z9McpHandler.h"
#include "Z9McpHandlerPrivate.h"

#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/StaticMesh.h"
#include "Modules/ModuleManager.h"
#include "UObject/UObjectGlobals.h"
#include "Z9ProductData.h"

namespace
{
	const TCHAR* const ProductFolder = TEXT("/Game/Z9VELTA");
	const TCHAR* const StaticMeshClassPath = TEXT("/Script/Engine.StaticMesh");

	void AnswerText(Z9McpPrivate::FPendingToolResult& Pending, const FString& Text)
	{
		Pending.Answer(FZ9McpHandlerAccess::ContentText(Text));
	}

	void AnswerJson(Z9McpPrivate::FPendingToolResult& Pending, const TSharedRef<FJsonObject>& Object)
	{
		AnswerText(Pending, Z9McpPrivate::WriteJson(Object));
	}

	/** Static meshes under /Game/Z9VELTA, in the registry's order, also those not yet saved. */
	TArray<FAssetData> ProductMeshAssets()
	{
		TArray<FAssetData> Assets;
		IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		Registry.GetAssetsByPath(FName(ProductFolder), Assets, /*bRecursive*/ true, /*bIncludeOnlyOnDiskAssets*/ false);
		return Assets.FilterByPredicate([](const FAssetData& Asset)
		{
			return Asset.AssetClassPath.ToString().Equals(StaticMeshClassPath, ESearchCase::IgnoreCase);
		});
	}
}

UStaticMesh* FZ9McpHandler::ResolveStaticMesh(const FString& PathOrName)
{
	if (UObject* Loaded = StaticLoadObject(UStaticMesh::StaticClass(), nullptr, *PathOrName))
	{
		return Cast<UStaticMesh>(Loaded);
	}
	FString Name = PathOrName;
	int32 Index = INDEX_NONE;
	if (Name.FindLastChar(TEXT('.'), Index))
	{
		Name = Name.RightChop(Index + 1);
	}
	if (Name.FindLastChar(TEXT('/'), Index))
	{
		Name = Name.RightChop(Index + 1);
	}
	if (Name.IsEmpty())
	{
		return nullptr;
	}
	const FString Wanted = Name.StartsWith(TEXT("SM_"), ESearchCase::IgnoreCase) ? Name : TEXT("SM_") + Name;
	for (const FAssetData& Asset : ProductMeshAssets())
	{
		if (Asset.AssetName.ToString().Equals(Wanted, ESearchCase::IgnoreCase))
		{
			return Cast<UStaticMesh>(Asset.GetAsset());
		}
	}
	return nullptr;
}

AActor* FZ9McpHandler::FindActorById(UWorld* World, const FString& Id)
{
	return nullptr;
}

void Z9McpEditor::ListAvailableAssets(Z9McpPrivate::FPendingToolResult& Pending)
{
	TArray<TSharedPtr<FJsonValue>> Paths;
	for (const FAssetData& Asset : ProductMeshAssets())
	{
		Paths.Add(MakeShared<FJsonValueString>(Asset.PackageName.ToString() + TEXT(".") + Asset.AssetName.ToString()));
	}
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetArrayField(TEXT("assets"), Paths);
	Result->SetNumberField(TEXT("count"), Paths.Num());
	AnswerJson(Pending, Result);
}

void Z9McpEditor::GetAssetBounds(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath)
{
	UStaticMesh* Mesh = FZ9McpHandlerAccess::ResolveMesh(AssetPath);
	if (!Mesh)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("asset_not_found"),
			FString::Printf(TEXT("Could not resolve %s. Call ue_list_available_assets for valid paths."), *AssetPath)));
		return;
	}
	TSharedRef<FJsonObject> Result = FZ9McpHandlerAccess::BoundsJson(Mesh->GetBoundingBox());
	Result->SetStringField(TEXT("asset_path"), AssetPath);
	AnswerJson(Pending, Result);
}

void Z9McpEditor::ListScene(Z9McpPrivate::FPendingToolResult& Pending)
{
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetArrayField(TEXT("actors"), TArray<TSharedPtr<FJsonValue>>());
	AnswerJson(Pending, Result);
}

void Z9McpEditor::GetCamera(Z9McpPrivate::FPendingToolResult& Pending)
{
	TSharedRef<FJsonObject> Location = MakeShared<FJsonObject>();
	Location->SetNumberField(TEXT("x"), 0.0);
	Location->SetNumberField(TEXT("y"), 0.0);
	Location->SetNumberField(TEXT("z"), 0.0);
	TSharedRef<FJsonObject> Rotation = MakeShared<FJsonObject>();
	Rotation->SetNumberField(TEXT("pitch"), 0.0);
	Rotation->SetNumberField(TEXT("yaw"), 0.0);
	Rotation->SetNumberField(TEXT("roll"), 0.0);
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetObjectField(TEXT("location"), Location);
	Result->SetObjectField(TEXT("rotation"), Rotation);
	Result->SetNumberField(TEXT("fov"), 90.0);
	AnswerJson(Pending, Result);
}

void Z9McpEditor::CaptureView(Z9McpPrivate::FPendingToolResult& Pending, int32 Quality)
{
	AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("No active editor viewport. Open a Level Editor viewport and try again.")));
}

void Z9McpEditor::SpawnProduct(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation)
{
	AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("no_editor_world"), TEXT("No active editor world.")));
}

void Z9McpEditor::MoveActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation)
{
	AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("actor_not_found"), FString::Printf(TEXT("No actor with id %s. Call ue_list_scene for valid ids."), *Id)));
}

void Z9McpEditor::DeleteActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id)
{
	AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("actor_not_found"), FString::Printf(TEXT("No actor with id %s. Call ue_list_scene for valid ids."), *Id)));
}
