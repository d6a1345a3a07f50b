/*
 * Carries out the editor side of the scene tools on the game thread. These tools list product
 * meshes, measure a mesh, list, spawn, move and delete placed actors, read the viewport camera and
 * capture the viewport as a JPEG image. Each entry point receives a pending result and answers it
 * once on every path, with either a JSON text built here or an error text from ErrorText; every
 * early return answers before leaving. Meshes are found through ResolveStaticMesh, which loads a
 * full path directly and otherwise searches the product folder by name, and actors are found by
 * object name through FindActorById. Scene edits run inside scoped transactions so the editor can
 * undo them, and ListScene writes its reply straight into a JSON string literal that the reply
 * writer later splices into the envelope without escaping it again.
 */
#include "Z9McpHandler.h"
#include "Z9McpHandlerPrivate.h"

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Components/SceneComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "EditorViewportClient.h"
#include "Engine/EngineTypes.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "Internationalization/Internationalization.h"
#include "LevelEditorViewport.h"
#include "Misc/Base64.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonWriter.h"
#include "ScopedTransaction.h"
#include "Modules/ModuleManager.h"
#include "Templates/Casts.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"
#include "UnrealClient.h"
#include "Z9ProductData.h"

namespace
{
	// Root of the content folder searched for product meshes; assets outside it are neither listed
	// nor found by name.
	const TCHAR* const ProductFolder = TEXT("/Game/Z9VELTA");
	// Compared as text against each asset's class path, so only assets whose class is exactly
	// static mesh pass, not subclasses of it.
	const TCHAR* const StaticMeshClassPath = TEXT("/Script/Engine.StaticMesh");

	// Wraps Text as the single text content of a tool result and answers the pending request with
	// it.
	void AnswerText(Z9McpPrivate::FPendingToolResult& Pending, FString Text)
	{
		Pending.Answer(FZ9McpHandlerAccess::ContentText(MoveTemp(Text)));
	}

	void AnswerJson(Z9McpPrivate::FPendingToolResult& Pending, const TSharedRef<FJsonObject>& Object)
	{
		AnswerText(Pending, Z9McpPrivate::WriteJson(Object));
	}

	// The world of the editor's world context, or null when no editor engine exists; callers
	// either report that or pass it to FindActorById, which returns null for it.
	UWorld* EditorWorld()
	{
		return GEditor ? GEditor->GetEditorWorldContext().World() : nullptr;
	}

	/** World location and rotation of the actor's root component; zero without one. */
	void ActorTransform(const AActor* Actor, FVector& OutLocation, FRotator& OutRotation)
	{
		OutLocation = FVector::ZeroVector;
		OutRotation = FRotator::ZeroRotator;
		if (const USceneComponent* Root = Actor->GetRootComponent())
		{
			const FTransform Transform = Root->GetComponentTransform();
			OutLocation = Transform.GetTranslation();
			OutRotation = Transform.Rotator();
		}
	}

	TArray<TSharedPtr<FJsonValue>> LocationArray(const FVector& Location)
	{
		return FZ9McpHandlerAccess::VectorArray(Location.X, Location.Y, Location.Z);
	}

	// Rotation as [pitch, yaw, roll], the same order in which the tools accept rotation arguments.
	TArray<TSharedPtr<FJsonValue>> RotationArray(const FRotator& Rotation)
	{
		return FZ9McpHandlerAccess::VectorArray(Rotation.Pitch, Rotation.Yaw, Rotation.Roll);
	}

	/**
	 * The product identifier of the first static mesh component whose mesh carries valid product data; null when none
	 * does. Components is scratch space, kept by the caller across actors.
	 */
	const FString* FindProductId(const AActor* Actor, TArray<UStaticMeshComponent*>& Components)
	{
		// GetComponents empties the array before filling it, so components left from the previous
		// actor never count.
		Actor->GetComponents<UStaticMeshComponent>(Components);
		for (const UStaticMeshComponent* Component : Components)
		{
			UStaticMesh* Mesh = Component ? Component->GetStaticMesh() : nullptr;
			if (!Mesh)
			{
				continue;
			}
			// The returned pointer refers to the string inside the product data object held on the
			// mesh, not a copy; a mesh whose data fails IsValid is passed over and the next
			// component is tried.
			const UZ9ProductData* Data = Cast<UZ9ProductData>(Mesh->GetAssetUserDataOfClass(UZ9ProductData::StaticClass()));
			if (Data && Data->IsValid())
			{
				return &Data->ProductID;
			}
		}
		return nullptr;
	}

	/** "Name": [ X, Y, Z ] as the JSON writer lays out an array of three numbers. */
	void WriteNumbers(TJsonWriter<TCHAR, FZ9McpJsonLiteralPrintPolicy>& Writer, const FString& Name, double X, double Y, double Z)
	{
		Writer.WriteArrayStart(Name);
		Writer.WriteValue(X);
		Writer.WriteValue(Y);
		Writer.WriteValue(Z);
		Writer.WriteArrayEnd();
	}

	// Error text for an id that matches no actor; the message points the caller to the scene
	// listing for valid ids.
	FString ActorNotFound(const FString& Id)
	{
		return Z9McpPrivate::ErrorText(TEXT("actor_not_found"), FString::Printf(TEXT("No actor with id %s. Call ue_list_scene for valid ids."), *Id));
	}

	/** Static meshes under /Game/Z9VELTA, in the registry's order, also those not yet saved. */
	TArray<FAssetData> ProductMeshAssets()
	{
		TArray<FAssetData> Assets;
		// The path search covers all subfolders and also unsaved in-memory assets; the class
		// filter then runs on the results.
		IAssetRegistry& Registry = FModuleManager::LoadModuleChecked<FAssetRegistryModule>(TEXT("AssetRegistry")).Get();
		Registry.GetAssetsByPath(FName(ProductFolder), Assets, /*bRecursive*/ true, /*bIncludeOnlyOnDiskAssets*/ false);
		return Assets.FilterByPredicate([](const FAssetData& Asset)
		{
			return Asset.AssetClassPath.ToString().Equals(StaticMeshClassPath, ESearchCase::IgnoreCase);
		});
	}
}

// Finds a static mesh for a tool argument in two steps. A loadable object path is loaded directly.
// Otherwise the text after the last '.' and then after the last '/' is taken, prefixed with SM_
// unless it already starts that way, and matched ignoring case against mesh names under the
// product folder; the first match in registry order wins. For example, Chair becomes SM_Chair, and
// /Game/Other/SM_Chair.SM_Chair also becomes SM_Chair once its direct load has failed.
UStaticMesh* FZ9McpHandler::ResolveStaticMesh(const FString& PathOrName)
{
	if (UObject* Loaded = StaticLoadObject(UStaticMesh::StaticClass(), nullptr, *PathOrName))
	{
		return Cast<UStaticMesh>(Loaded);
	}
	FString Name = PathOrName;
	int32 Index = INDEX_NONE;
	// The '.' is cut first, so /Path/SM_A.SM_A yields SM_A here and the '/' step finds nothing
	// more to remove, while /A.b/Chair yields b/Chair and then Chair.
	if (Name.FindLastChar(TEXT('.'), Index))
	{
		Name = Name.RightChop(Index + 1);
	}
	if (Name.FindLastChar(TEXT('/'), Index))
	{
		Name = Name.RightChop(Index + 1);
	}
	// An input ending in '.' or '/' leaves nothing to match; without this check the search would
	// look for the bare prefix SM_.
	if (Name.IsEmpty())
	{
		return nullptr;
	}
	const FString Wanted = Name.StartsWith(TEXT("SM_"), ESearchCase::IgnoreCase) ? Name : TEXT("SM_") + Name;
	for (const FAssetData& Asset : ProductMeshAssets())
	{
		if (Asset.AssetName.ToString().Equals(Wanted, ESearchCase::IgnoreCase))
		{
			// GetAsset loads the mesh if it is not in memory yet; the cast yields null if the
			// object is not a static mesh.
			return Cast<UStaticMesh>(Asset.GetAsset());
		}
	}
	return nullptr;
}


// Returns the first actor, in the world's iteration order, whose object name (not its editor
// label) equals Id ignoring case; these names are what the scene listing and spawn replies report
// as id. A null world gives null.
AActor* FZ9McpHandler::FindActorById(UWorld* World, const FString& Id)
{
	if (!World)
	{
		return nullptr;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetName().Equals(Id, ESearchCase::IgnoreCase))
		{
			return *It;
		}
	}
	return nullptr;
}

// Answers with every product mesh as an object path of the form Package.Asset, the form
// ResolveStaticMesh loads directly, plus their count; an empty folder gives an empty list and a
// count of zero.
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
	// The bounds come from the mesh's own bounding box, so they describe the asset rather than any
	// placed instance; the path is echoed exactly as the caller gave it.
	TSharedRef<FJsonObject> Result = FZ9McpHandlerAccess::BoundsJson(Mesh->GetBoundingBox());
	Result->SetStringField(TEXT("asset_path"), AssetPath);
	AnswerJson(Pending, Result);
}

// Lists each actor in the editor world that has a static mesh component carrying valid product
// data, with its object name as id, its label, its product id, and its root location and rotation.
// The work runs in two passes. The first pass collects the entries and adds up an estimate of the
// reply's length. The second pass writes the JSON once into a preallocated string literal. A
// missing or empty world yields an empty actors array.
void Z9McpEditor::ListScene(Z9McpPrivate::FPendingToolResult& Pending)
{
	// The keys are built once per process and reused on every call instead of being made from
	// literals each time.
	static const FString ActorsKey(TEXT("actors"));
	static const FString IdKey(TEXT("id"));
	static const FString NameKey(TEXT("name"));
	static const FString ProductIdKey(TEXT("product_id"));
	static const FString LocationKey(TEXT("location"));
	static const FString RotationKey(TEXT("rotation"));
	// The escaped text of an entry with empty strings and no digits, the longest text of a number ("%.17g"), room
	// for an actor's name (names are read while writing), the escaped text of the list around the entries with its
	// quotes, and room for the reply around the literal.
	constexpr int64 EntryFrameLength = 163;
	constexpr int64 NumberLength = 24;
	constexpr int64 NameLength = 64;
	constexpr int64 ListFrameLength = 40;
	constexpr int64 ReplyFrameLength = 256;

	// The listed actors first, so that the text can be sized before it is written.
	struct FSceneEntry
	{
		AActor* Actor;
		const FString* ProductId;
		// Label points at the label string held by the actor, and ProductId points at the string
		// in the mesh's product data. The second pass reads both without copying, so nothing
		// between the passes may rename actors or change their meshes.
		const FString* Label;
	};
	TArray<FSceneEntry> Entries;
	// The starting capacity covers the text around the list and the reply envelope; each listed
	// entry adds its own share below.
	int64 Capacity = ListFrameLength + ReplyFrameLength;
	if (UWorld* World = EditorWorld())
	{
		// The persistent level's actor count serves only as a reservation hint; the iterator can
		// also visit actors of other loaded levels, and the array grows if it needs to.
		Entries.Reserve(World->PersistentLevel ? World->PersistentLevel->Actors.Num() : 0);
		TArray<UStaticMeshComponent*> Components;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			AActor* Actor = *It;
			if (const FString* ProductId = FindProductId(Actor, Components))
			{
				// Passing true asks the engine to create a label when the actor has none, so an
				// unlabelled actor is still listed with a name.
				const FString& Label = Actor->GetActorLabel(true);
				Entries.Add(FSceneEntry{Actor, ProductId, &Label});
				// Example: an actor with a 10-character label and a 6-character product id adds
				// 163 + 144 + 64 + 10 + 6 = 387 characters to the capacity.
				Capacity += EntryFrameLength + 6 * NumberLength + NameLength + Label.Len() + ProductId->Len();
			}
		}
	}

	// One pass of the writer, straight into the JSON string literal the reply carries (escapes are rare in names,
	// and the room for six long numbers absorbs them). Strings are handed to the writer as views: no copies.
	FString Literal;
	// FString sizes are 32-bit, so the 64-bit estimate is capped before it is narrowed.
	Literal.Reserve(static_cast<int32>(FMath::Min<int64>(Capacity, MAX_int32)));
	// The opening quote, the escaped JSON written through the archive and the closing quote
	// together form one JSON string literal whose content is the scene document.
	Literal.AppendChar(TCHAR('"'));
	{
		// The archive escapes whatever the writer emits and buffers it in blocks before appending
		// to Literal, so no unescaped copy of the document is ever built.
		FZ9McpJsonLiteralArchive Archive(Literal);
		const TSharedRef<TJsonWriter<TCHAR, FZ9McpJsonLiteralPrintPolicy>> Writer = TJsonWriterFactory<TCHAR, FZ9McpJsonLiteralPrintPolicy>::Create(&Archive);
		Writer->WriteObjectStart();
		Writer->WriteArrayStart(ActorsKey);
		for (const FSceneEntry& Entry : Entries)
		{
			FVector Location;
			FRotator Rotation;
			ActorTransform(Entry.Actor, Location, Rotation);
			const FString Id = Entry.Actor->GetName();
			Writer->WriteObjectStart();
			Writer->WriteValue(IdKey, FStringView(Id));
			Writer->WriteValue(NameKey, FStringView(*Entry.Label));
			Writer->WriteValue(ProductIdKey, FStringView(*Entry.ProductId));
			WriteNumbers(*Writer, LocationKey, Location.X, Location.Y, Location.Z);
			WriteNumbers(*Writer, RotationKey, Rotation.Pitch, Rotation.Yaw, Rotation.Roll);
			Writer->WriteObjectEnd();
		}
		Writer->WriteArrayEnd();
		Writer->WriteObjectEnd();
		// Flush must run before the closing quote is appended; otherwise the last buffered block
		// would end up after the quote.
		Writer->Close();
		Archive.Flush();
	}
	Literal.AppendChar(TCHAR('"'));
	// The literal moves into the content, and the envelope text is later inserted into this same
	// buffer; this is why ReplyFrameLength is reserved up front.
	Pending.Answer(FZ9McpHandlerAccess::ContentTextLiteral(MoveTemp(Literal)));
}

// Answers with the current level viewport's camera location, rotation and field of view. Without
// an editor, an active viewport or a current level viewport client, it reports the origin, zero
// rotation and 90 degrees.
void Z9McpEditor::GetCamera(Z9McpPrivate::FPendingToolResult& Pending)
{
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	float Fov = 90.0f;
	if (GEditor && GEditor->GetActiveViewport() && GCurrentLevelEditingViewportClient)
	{
		// The perspective view transform for a perspective client, the orthographic one otherwise.
		const FViewportCameraTransform& View = GCurrentLevelEditingViewportClient->GetViewTransform();
		Location = View.GetLocation();
		Rotation = View.GetRotation();
		Fov = GCurrentLevelEditingViewportClient->ViewFOV;
	}
	TSharedRef<FJsonObject> LocationObject = MakeShared<FJsonObject>();
	LocationObject->SetNumberField(TEXT("x"), Location.X);
	LocationObject->SetNumberField(TEXT("y"), Location.Y);
	LocationObject->SetNumberField(TEXT("z"), Location.Z);
	TSharedRef<FJsonObject> RotationObject = MakeShared<FJsonObject>();
	RotationObject->SetNumberField(TEXT("pitch"), Rotation.Pitch);
	RotationObject->SetNumberField(TEXT("yaw"), Rotation.Yaw);
	RotationObject->SetNumberField(TEXT("roll"), Rotation.Roll);
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetObjectField(TEXT("location"), LocationObject);
	Result->SetObjectField(TEXT("rotation"), RotationObject);
	Result->SetNumberField(TEXT("fov"), Fov);
	AnswerJson(Pending, Result);
}

// Reads the current level viewport's pixels, checks that the buffer matches the viewport size,
// makes every pixel opaque and encodes the result as JPEG at Quality, which the caller has already
// clamped to 1-100. It then answers with a base64 image content. Each failing step answers with
// its own error text and stops.
void Z9McpEditor::CaptureView(Z9McpPrivate::FPendingToolResult& Pending, int32 Quality)
{
	FViewport* Viewport = GCurrentLevelEditingViewportClient ? GCurrentLevelEditingViewportClient->Viewport : nullptr;
	if (!Viewport)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("No active editor viewport. Open a Level Editor viewport and try again.")));
		return;
	}
	const FIntPoint Size = Viewport->GetSizeXY();
	if (Size.X < 1 || Size.Y < 1)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("Viewport has zero size.")));
		return;
	}
	TArray<FColor> Pixels;
	if (!Viewport->ReadPixels(Pixels))
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("Viewport->ReadPixels failed.")));
		return;
	}
	// Computed in 64 bits so that width times height cannot overflow before the comparison.
	const int64 Expected = static_cast<int64>(Size.X) * Size.Y;
	if (Pixels.Num() != Expected)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(FString::Printf(TEXT("ReadPixels size mismatch — got %d pixels, expected %d."), Pixels.Num(), static_cast<int32>(Expected))));
		return;
	}
	// Alpha is forced to 255 so the buffer handed to the encoder is fully opaque, whatever the
	// viewport left in that channel.
	for (FColor& Pixel : Pixels)
	{
		Pixel.A = 255;
	}
	IImageWrapperModule& ImageWrapperModule = FModuleManager::LoadModuleChecked<IImageWrapperModule>(TEXT("ImageWrapper"));
	const TSharedPtr<IImageWrapper> Wrapper = ImageWrapperModule.CreateImageWrapper(EImageFormat::JPEG);
	if (!Wrapper.IsValid())
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("Failed to create JPEG image wrapper.")));
		return;
	}
	// FColor is laid out as blue, green, red and alpha bytes, so the buffer is declared BGRA at 8
	// bits per channel; its byte count is the pixel count times four.
	if (!Wrapper->SetRaw(Pixels.GetData(), Expected * sizeof(FColor), Size.X, Size.Y, ERGBFormat::BGRA, 8))
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("SetRaw failed on JPEG wrapper.")));
		return;
	}
	const TArray64<uint8> Jpeg = Wrapper->GetCompressed(Quality);
	if (Jpeg.Num() == 0)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("JPEG compression produced empty buffer.")));
		return;
	}
	// The base64 encoder takes a 32-bit length, hence the cast of the 64-bit size.
	Pending.Answer(FZ9McpHandlerAccess::ContentImage(FBase64::Encode(Jpeg.GetData(), static_cast<uint32>(Jpeg.Num())), TEXT("image/jpeg")));
}

// Spawns a static mesh actor showing the resolved mesh and labels it with the mesh's name. It then
// answers with the actor's id, label, product id and bounds, plus the requested transform. The
// spawn and the component changes happen inside one transaction, so a single undo removes the
// actor.
void Z9McpEditor::SpawnProduct(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation)
{
	UWorld* World = EditorWorld();
	if (!World)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("no_editor_world"), TEXT("No active editor world.")));
		return;
	}
	UStaticMesh* Mesh = FZ9McpHandlerAccess::ResolveMesh(AssetPath);
	if (!Mesh)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("asset_not_found"),
			FString::Printf(TEXT("Could not load StaticMesh at %s. Call ue_list_available_assets for valid paths."), *AssetPath)));
		return;
	}
	FVector SpawnLocation(Location.X, Location.Y, Location.Z);
	// Without a location, the actor goes 300 cm along the view direction of the current level
	// viewport, or to the origin if there is no viewport. Example: a camera at (0, 0, 100) looking
	// along +X gives (300, 0, 100).
	if (!Location.bGiven)
	{
		SpawnLocation = FVector::ZeroVector;
		if (GCurrentLevelEditingViewportClient)
		{
			const FViewportCameraTransform& View = GCurrentLevelEditingViewportClient->GetViewTransform();
			SpawnLocation = View.GetLocation() + View.GetRotation().Vector() * 300.0;
		}
	}
	// Arguments arrive as [pitch, yaw, roll], which matches the order of FRotator's constructor.
	const FRotator SpawnRotation = Rotation.bGiven ? FRotator(Rotation.X, Rotation.Y, Rotation.Z) : FRotator::ZeroRotator;

	const FScopedTransaction Transaction(NSLOCTEXT("Z9McpHandler", "SpawnProduct", "Z9 MCP: Spawn Product"));
	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(SpawnLocation, SpawnRotation, FActorSpawnParameters());
	if (!Actor)
	{
		AnswerText(Pending, Z9McpPrivate::ErrorText(TEXT("spawn_failed"), TEXT("SpawnActor returned null.")));
		return;
	}
	Actor->Modify();
	UStaticMeshComponent* Component = Actor->GetStaticMeshComponent();
	Component->SetMobility(EComponentMobility::Movable);
	Component->SetStaticMesh(Mesh);
	// The label is the mesh's object name; true also marks the actor's package dirty.
	Actor->SetActorLabel(Mesh->GetName(), true);

	FString ProductId;
	// A mesh without product data gives an empty product_id.
	if (const UZ9ProductData* Data = Cast<UZ9ProductData>(Mesh->GetAssetUserDataOfClass(UZ9ProductData::StaticClass())))
	{
		ProductId = Data->ProductID;
	}
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetStringField(TEXT("id"), Actor->GetName());
	Result->SetStringField(TEXT("name"), Actor->GetActorLabel(true));
	Result->SetStringField(TEXT("product_id"), ProductId);
	Result->SetStringField(TEXT("asset_path"), AssetPath);
	Result->SetObjectField(TEXT("bounds"), FZ9McpHandlerAccess::BoundsJson(Mesh->GetBoundingBox()));
	// The reply reports the requested transform, not one read back from the actor.
	Result->SetArrayField(TEXT("location"), LocationArray(SpawnLocation));
	Result->SetArrayField(TEXT("rotation"), RotationArray(SpawnRotation));
	AnswerJson(Pending, Result);
}

// Sets only the parts of an actor's transform that were given, inside an undoable transaction,
// then answers with the transform read back from its root component. Giving neither part still
// succeeds and simply reports the current transform.
void Z9McpEditor::MoveActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation)
{
	AActor* Actor = FZ9McpHandlerAccess::FindActor(EditorWorld(), Id);
	if (!Actor)
	{
		AnswerText(Pending, ActorNotFound(Id));
		return;
	}
	{
		const FScopedTransaction Transaction(NSLOCTEXT("Z9McpHandler", "MoveActor", "Z9 MCP: Move Actor"));
		Actor->Modify();
		if (Location.bGiven)
		{
			// With sweep off, the actor is placed at the new location without testing for
			// collisions on the way.
			Actor->SetActorLocation(FVector(Location.X, Location.Y, Location.Z), false, nullptr, ETeleportType::None);
		}
		if (Rotation.bGiven)
		{
			Actor->SetActorRotation(FRotator(Rotation.X, Rotation.Y, Rotation.Z), ETeleportType::None);
		}
	}
	// Read after the transaction's scope has closed; an actor without a root component reports
	// zeros.
	FVector NewLocation;
	FRotator NewRotation;
	ActorTransform(Actor, NewLocation, NewRotation);
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	// The id is echoed as the caller wrote it, which can differ in case from the actor's name
	// because the lookup ignores case.
	Result->SetStringField(TEXT("id"), Id);
	Result->SetArrayField(TEXT("location"), LocationArray(NewLocation));
	Result->SetArrayField(TEXT("rotation"), RotationArray(NewRotation));
	AnswerJson(Pending, Result);
}

// Removes the actor found by Id inside an undoable transaction. The deleted field reports what
// EditorDestroyActor returned, so if the editor refuses to destroy a found actor, the answer is
// deleted false rather than an error.
void Z9McpEditor::DeleteActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id)
{
	UWorld* World = EditorWorld();
	AActor* Actor = FZ9McpHandlerAccess::FindActor(World, Id);
	if (!Actor)
	{
		AnswerText(Pending, ActorNotFound(Id));
		return;
	}
	bool bDeleted = false;
	{
		const FScopedTransaction Transaction(NSLOCTEXT("Z9McpHandler", "DeleteActor", "Z9 MCP: Delete Actor"));
		// true asks the editor to mark the level as modified.
		bDeleted = World->EditorDestroyActor(Actor, true);
	}
	TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
	Result->SetStringField(TEXT("id"), Id);
	Result->SetBoolField(TEXT("deleted"), bDeleted);
	AnswerJson(Pending, Result);
}
