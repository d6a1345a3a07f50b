// The eight editor tools against the stand-in editor: scene list, camera, capture, assets, bounds, spawn, move,
// delete and undo; refused calls leave the level unchanged.
#include "McpTestSupport.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "LevelEditorViewport.h"
#include "Misc/Base64.h"
#include "Misc/Paths.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/JsonSerializer.h"
#include "Serialization/JsonWriter.h"
#include "UObject/Package.h"
#include "Z9ProductData.h"
#include "Z9TestProject.h"
#include "Templates/Casts.h"

#include <turbojpeg.h>

using namespace Z9McpTest;

namespace
{
	class FMcpEditorToolsTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			FString Error;
			ASSERT_TRUE(Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0"))) << TCHAR_TO_UTF8(*Error);
			ASSERT_NE(GEditor, nullptr);
			World = GEditor->GetEditorWorldContext().World();
			ASSERT_NE(World, nullptr);
		}

		void TearDown() override
		{
			// The meshes live in memory, not in the project: take them out of the registry for the next test.
			for (UStaticMesh* Mesh : Meshes)
			{
				FAssetRegistryModule::AssetDeleted(Mesh);
				Mesh->ClearFlags(RF_Standalone);
				Mesh->MarkAsGarbage();
			}
			Project.StopEngine();
		}

		/** A static mesh in memory under PackagePath, known to the asset registry, with optional product data. */
		UStaticMesh* MakeMesh(const FString& PackagePath, const FBox& Box, const FString& ProductId)
		{
			UPackage* Package = CreatePackage(*PackagePath);
			UStaticMesh* Mesh = NewObject<UStaticMesh>(Package, FName(*FPaths::GetBaseFilename(PackagePath)), RF_Public | RF_Standalone);
			Mesh->SetExtendedBounds(FBoxSphereBounds(Box));
			if (ProductId != TEXT("-"))
			{
				UZ9ProductData* Data = NewObject<UZ9ProductData>(Mesh);
				Data->ProductID = ProductId;
				Mesh->AddAssetUserData(Data);
			}
			FAssetRegistryModule::AssetCreated(Mesh);
			Meshes.Add(Mesh);
			return Mesh;
		}

		AStaticMeshActor* Place(UStaticMesh* Mesh, const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(Location, Rotation);
			Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
			return Actor;
		}

		TSharedPtr<FJsonObject> Tool(const TCHAR* Name, const FString& Arguments = TEXT("{}"))
		{
			const TSharedPtr<FJsonObject> Result = ResultObject(Call(ToolCall(Name, Arguments)));
			EXPECT_TRUE(Result.IsValid()) << TCHAR_TO_UTF8(Name);
			return Result.IsValid() ? Result : MakeShared<FJsonObject>();
		}

		FString SceneText()
		{
			return ResultText(Call(ToolCall(TEXT("ue_list_scene"))));
		}

		/** The engine's JSON writer's text of the level's scene list, built as objects member by member; OutCount entries. */
		FString ExpectedSceneText(int32& OutCount)
		{
			TArray<TSharedPtr<FJsonValue>> Entries;
			for (TActorIterator<AActor> It(World); It; ++It)
			{
				TArray<UStaticMeshComponent*> Components;
				It->GetComponents<UStaticMeshComponent>(Components);
				UStaticMesh* Mesh = Components.Num() > 0 ? Components[0]->GetStaticMesh() : nullptr;
				const UZ9ProductData* Data = Mesh ? Cast<UZ9ProductData>(Mesh->GetAssetUserDataOfClass(UZ9ProductData::StaticClass())) : nullptr;
				if (!Data || !Data->IsValid())
				{
					continue;
				}
				const FTransform Transform = It->GetRootComponent()->GetComponentTransform();
				const FVector Location = Transform.GetTranslation();
				const FRotator Rotation = Transform.Rotator();
				TSharedRef<FJsonObject> Entry = MakeShared<FJsonObject>();
				Entry->SetStringField(TEXT("id"), It->GetName());
				Entry->SetStringField(TEXT("name"), It->GetActorLabel(true));
				Entry->SetStringField(TEXT("product_id"), Data->ProductID);
				Entry->SetArrayField(TEXT("location"), {MakeShared<FJsonValueNumber>(Location.X), MakeShared<FJsonValueNumber>(Location.Y), MakeShared<FJsonValueNumber>(Location.Z)});
				Entry->SetArrayField(TEXT("rotation"), {MakeShared<FJsonValueNumber>(Rotation.Pitch), MakeShared<FJsonValueNumber>(Rotation.Yaw), MakeShared<FJsonValueNumber>(Rotation.Roll)});
				Entries.Add(MakeShared<FJsonValueObject>(Entry));
			}
			OutCount = Entries.Num();
			TSharedRef<FJsonObject> Scene = MakeShared<FJsonObject>();
			Scene->SetArrayField(TEXT("actors"), Entries);
			FString Text;
			FJsonSerializer::Serialize(Scene, TJsonWriterFactory<>::Create(&Text));
			return Text;
		}

		/** The writer's text of the result envelope with the string id Id holding the text content Text. */
		static FString ExpectedReply(const FString& Id, const FString& Text)
		{
			TSharedRef<FJsonObject> Item = MakeShared<FJsonObject>();
			Item->SetStringField(TEXT("type"), TEXT("text"));
			Item->SetStringField(TEXT("text"), Text);
			TSharedRef<FJsonObject> Result = MakeShared<FJsonObject>();
			Result->SetArrayField(TEXT("content"), {MakeShared<FJsonValueObject>(Item)});
			TSharedRef<FJsonObject> Envelope = MakeShared<FJsonObject>();
			Envelope->SetStringField(TEXT("jsonrpc"), TEXT("2.0"));
			Envelope->SetStringField(TEXT("id"), Id);
			Envelope->SetObjectField(TEXT("result"), Result);
			FString Reply;
			FJsonSerializer::Serialize(Envelope, TJsonWriterFactory<>::Create(&Reply));
			return Reply;
		}

		static TArray<double> Numbers(const TSharedPtr<FJsonObject>& Object, const TCHAR* Field)
		{
			TArray<double> Out;
			for (const TSharedPtr<FJsonValue>& Value : Object->GetArrayField(Field))
			{
				Out.Add(Value->AsNumber());
			}
			return Out;
		}

		FZ9TestProject Project{/*bWithPlugin*/ true};
		UWorld* World = nullptr;
		TArray<UStaticMesh*> Meshes;
	};
}

TEST_F(FMcpEditorToolsTest, SceneListsProductActorsOnce)
{
	EXPECT_EQ(Tool(TEXT("ue_list_scene"))->GetArrayField(TEXT("actors")).Num(), 0);

	UStaticMesh* Chair = MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40, -40, 0), FVector(40, 40, 90)), TEXT("chair-1"));
	UStaticMesh* Lamp = MakeMesh(TEXT("/Game/Z9VELTA/Lamp/SM_Lamp"), FBox(FVector(-10), FVector(10)), TEXT("lamp-1"));
	UStaticMesh* Empty = MakeMesh(TEXT("/Game/Z9VELTA/Empty/SM_Empty"), FBox(FVector(-10), FVector(10)), TEXT(""));
	UStaticMesh* Plain = MakeMesh(TEXT("/Game/Other/SM_Plain"), FBox(FVector(-10), FVector(10)), TEXT("-"));

	AStaticMeshActor* Two = Place(Chair, FVector(100, 0, 0), FRotator(0, 45, 0));
	UStaticMeshComponent* Second = NewObject<UStaticMeshComponent>(Two);
	Second->SetStaticMesh(Lamp);
	Second->SetupAttachment(Two->GetRootComponent());
	Second->RegisterComponent();
	Place(Empty, FVector::ZeroVector);
	Place(Plain, FVector::ZeroVector);
	AStaticMeshActor* Child = Place(Lamp, FVector::ZeroVector);
	Child->AttachToActor(Two, FAttachmentTransformRules::KeepRelativeTransform);
	Child->SetActorRelativeLocation(FVector(10, 0, 50));

	const TArray<TSharedPtr<FJsonValue>> Actors = Tool(TEXT("ue_list_scene"))->GetArrayField(TEXT("actors"));
	ASSERT_EQ(Actors.Num(), 2);
	const TSharedPtr<FJsonObject> First = Actors[0]->AsObject();
	TArray<FString> Keys;
	First->Values.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("id"), TEXT("name"), TEXT("product_id"), TEXT("location"), TEXT("rotation")}));
	EXPECT_EQ(First->GetStringField(TEXT("id")), Two->GetName());
	EXPECT_EQ(First->GetStringField(TEXT("name")), Two->GetActorLabel());
	EXPECT_EQ(First->GetStringField(TEXT("product_id")), FString(TEXT("chair-1")));
	EXPECT_EQ(Numbers(First, TEXT("location")), (TArray<double>{100, 0, 0}));
	EXPECT_NEAR(Numbers(First, TEXT("rotation"))[1], 45.0, 1e-6);

	const TSharedPtr<FJsonObject> Attached = Actors[1]->AsObject();
	EXPECT_EQ(Attached->GetStringField(TEXT("id")), Child->GetName());
	const TArray<double> ChildLocation = Numbers(Attached, TEXT("location"));
	const FVector Expected = Child->GetActorLocation();
	EXPECT_NEAR(ChildLocation[0], Expected.X, 1e-6);
	EXPECT_NEAR(ChildLocation[1], Expected.Y, 1e-6);
	EXPECT_NEAR(ChildLocation[2], 50.0, 1e-6);
	EXPECT_FALSE(Expected.Equals(FVector(10, 0, 50)));
}

TEST_F(FMcpEditorToolsTest, SceneTextIsTheJsonWritersTextOfItsEntries)
{
	UStaticMesh* Chair = MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40), FVector(40)), TEXT("chair \"1\" \\ caf\u00e9"));
	UStaticMesh* Lamp = MakeMesh(TEXT("/Game/Z9VELTA/Lamp/SM_Lamp"), FBox(FVector(-10), FVector(10)), TEXT("lamp\t\u2014\U0001F600"));
	AStaticMeshActor* First = Place(Chair, FVector(0.1, -2.5e-7, 1e15), FRotator(12.345, -179.999, 0.5));
	First->SetActorLabel(TEXT("Label with \"quotes\", a \\ and \r\n a line break"), true);
	Place(Lamp, FVector(-123456.789, 42, 0), FRotator(-90, 90, 180));
	Place(Chair, FVector::ZeroVector);

	// The text the engine's JSON writer gives for the list built as objects, member by member.
	int32 Count = 0;
	const FString Expected = ExpectedSceneText(Count);
	ASSERT_EQ(Count, 3);

	const FString Reply = Call(ToolCall(TEXT("ue_list_scene"), TEXT("{}"), TEXT("\"s\"")));
	EXPECT_EQ(ResultText(Reply), Expected);
	// The whole reply is the writer's text of the envelope holding that text.
	EXPECT_EQ(Reply, ExpectedReply(TEXT("s"), Expected));
}

TEST_F(FMcpEditorToolsTest, SceneReplyOfManyActorsAndLongTextsIsTheWritersText)
{
	// Hundreds of entries, a label far longer than any block the text is gathered in with escapes all along it, and an
	// id longer than the room kept for the reply around the list: the reply stays the writer's text of its envelope.
	UStaticMesh* Chair = MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40), FVector(40)), TEXT("chair-1"));
	FString LongLabel;
	const TCHAR Specials[] = {TCHAR('"'), TCHAR('\\'), TCHAR('\n'), TCHAR(0x1f), TCHAR('\t')};
	for (int32 Index = 0; Index < 9000; ++Index)
	{
		LongLabel.AppendChar(Index % 97 == 0 ? Specials[(Index / 97) % 5] : TCHAR('a' + Index % 26));
	}
	for (int32 Index = 0; Index < 400; ++Index)
	{
		AStaticMeshActor* Actor = Place(Chair, FVector(Index * 0.1, -Index * 1e-3, Index), FRotator(0, Index % 360, 0));
		if (Index == 150)
		{
			Actor->SetActorLabel(TEXT("x") + LongLabel, true);
		}
	}
	int32 Count = 0;
	const FString Expected = ExpectedSceneText(Count);
	ASSERT_EQ(Count, 400);
	const FString LongId = FString::ChrN(300, TCHAR('i')) + TEXT("\"") + FString::ChrN(300, TCHAR('j'));
	const FString Reply = Call(ToolCall(TEXT("ue_list_scene"), TEXT("{}"), TEXT("\"") + LongId.Replace(TEXT("\""), TEXT("\\\""), ESearchCase::CaseSensitive) + TEXT("\"")));
	EXPECT_TRUE(Reply.Equals(ExpectedReply(LongId, Expected), ESearchCase::CaseSensitive)) << "reply of " << Reply.Len() << " characters differs";
}

TEST_F(FMcpEditorToolsTest, SceneReplyOfASmallLevelByteForByte)
{
	// The whole reply, pinned as text: labels and product identifiers that need every kind of escape (twice: in the
	// list's text, and again in the reply that carries it), numbers of each form, and an id that needs escapes too.
	UStaticMesh* Chair = MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40), FVector(40)), TEXT("chair \"1\" \\ caf\u00e9"));
	UStaticMesh* Lamp = MakeMesh(TEXT("/Game/Z9VELTA/Lamp/SM_Lamp"), FBox(FVector(-10), FVector(10)), TEXT("lamp\t\U0001F600"));
	AStaticMeshActor* First = Place(Chair, FVector(0.5, -2.5e-7, 1e17));
	First->SetActorLabel(FString(TEXT("A \"B\" \\ C\r\nD\tE")) + FString(1, TEXT("\x01")) + TEXT("/\x7f"), true);
	AStaticMeshActor* Second = Place(Lamp, FVector(-123456.75, 42, 0));
	Second->SetActorLabel(TEXT("Lamp 2"), true);
	// Actor names count up across the process; they hold nothing to escape.
	const FString FirstId = First->GetName();
	const FString SecondId = Second->GetName();

	const FString Reply = Call(ToolCall(TEXT("ue_list_scene"), TEXT("{}"), TEXT("\"q\\\"\\u0001\"")));
	const FString Expected = FString(
		TEXT("{\r\n")
		TEXT("\t\"jsonrpc\": \"2.0\",\r\n")
		TEXT("\t\"id\": \"q\\\"\\u0001\",\r\n")
		TEXT("\t\"result\":\r\n")
		TEXT("\t{\r\n")
		TEXT("\t\t\"content\": [\r\n")
		TEXT("\t\t\t{\r\n")
		TEXT("\t\t\t\t\"type\": \"text\",\r\n")
		TEXT("\t\t\t\t\"text\": \"{\\r\\n\\t\\\"actors\\\": [\\r\\n\\t\\t{\\r\\n\\t\\t\\t")
		TEXT("\\\"id\\\": \\\"")) + FirstId + TEXT("\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"name\\\": \\\"A \\\\\\\"B\\\\\\\" \\\\\\\\ C\\\\r\\\\nD\\\\tE\\\\u0001/\x7f\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"product_id\\\": \\\"chair \\\\\\\"1\\\\\\\" \\\\\\\\ caf\u00E9\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"location\\\": [ 0.5, -2.4999999999999999e-07, 1e+17 ],\\r\\n\\t\\t\\t")
		TEXT("\\\"rotation\\\": [ 0, 0, -0 ]\\r\\n\\t\\t},\\r\\n\\t\\t{\\r\\n\\t\\t\\t")
		TEXT("\\\"id\\\": \\\"") + SecondId + TEXT("\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"name\\\": \\\"Lamp 2\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"product_id\\\": \\\"lamp\\\\t\U0001F600\\\",\\r\\n\\t\\t\\t")
		TEXT("\\\"location\\\": [ -123456.75, 42, 0 ],\\r\\n\\t\\t\\t")
		TEXT("\\\"rotation\\\": [ 0, 0, -0 ]\\r\\n\\t\\t}\\r\\n\\t]\\r\\n}\"\r\n")
		TEXT("\t\t\t}\r\n")
		TEXT("\t\t]\r\n")
		TEXT("\t}\r\n")
		TEXT("}");
	EXPECT_EQ(Reply.ToStdU16(), Expected.ToStdU16());
}

TEST_F(FMcpEditorToolsTest, CameraPerspectiveAndOrthographic)
{
	FLevelEditorViewportClient* Client = GCurrentLevelEditingViewportClient;
	ASSERT_NE(Client, nullptr);
	Client->ViewTransformPerspective.SetLocation(FVector(1, 2, 3));
	Client->ViewTransformPerspective.SetRotation(FRotator(-10, 20, 0));
	Client->ViewTransformOrthographic.SetLocation(FVector(0, 0, 900));
	Client->ViewTransformOrthographic.SetRotation(FRotator(-90, 0, 0));
	Client->ViewFOV = 75.0f;
	const FString Text = ResultText(Call(ToolCall(TEXT("ue_get_camera"))));
	EXPECT_EQ(Text, FString(TEXT("{\r\n\t\"location\":\r\n\t{\r\n\t\t\"x\": 1,\r\n\t\t\"y\": 2,\r\n\t\t\"z\": 3\r\n\t},\r\n\t\"rotation\":\r\n\t{\r\n\t\t\"pitch\": -10,\r\n\t\t\"yaw\": 20,\r\n\t\t\"roll\": 0\r\n\t},\r\n\t\"fov\": 75\r\n}")));

	Client->SetViewportType(LVT_OrthoXY);
	const TSharedPtr<FJsonObject> Ortho = Tool(TEXT("ue_get_camera"));
	EXPECT_EQ(Ortho->GetObjectField(TEXT("location"))->GetNumberField(TEXT("z")), 900.0);
	EXPECT_EQ(Ortho->GetObjectField(TEXT("rotation"))->GetNumberField(TEXT("pitch")), -90.0);
}

TEST_F(FMcpEditorToolsTest, CaptureIsAJpegOfTheViewportSize)
{
	MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40, -40, 0), FVector(40, 40, 90)), TEXT("chair-1"));
	const auto Capture = [](const TCHAR* Arguments, int& OutWidth, int& OutHeight) -> int64
	{
		const TSharedPtr<FJsonObject> Envelope = Parse(Call(ToolCall(TEXT("ue_capture_view"), Arguments)));
		const TSharedPtr<FJsonObject> Item = Envelope->GetObjectField(TEXT("result"))->GetArrayField(TEXT("content"))[0]->AsObject();
		EXPECT_EQ(Item->GetStringField(TEXT("type")), FString(TEXT("image")));
		EXPECT_EQ(Item->GetStringField(TEXT("mimeType")), FString(TEXT("image/jpeg")));
		TArray<uint8> Jpeg;
		EXPECT_TRUE(FBase64::Decode(Item->GetStringField(TEXT("data")), Jpeg));
		tjhandle Handle = tjInitDecompress();
		int Subsampling = 0, Colorspace = 0;
		OutWidth = OutHeight = 0;
		EXPECT_EQ(tjDecompressHeader3(Handle, Jpeg.GetData(), Jpeg.Num(), &OutWidth, &OutHeight, &Subsampling, &Colorspace), 0);
		std::vector<unsigned char> Pixels(static_cast<size_t>(OutWidth) * OutHeight * 3 + 1);
		EXPECT_EQ(tjDecompress2(Handle, Jpeg.GetData(), Jpeg.Num(), Pixels.data(), OutWidth, 0, OutHeight, TJPF_RGB, 0), 0);
		tjDestroy(Handle);
		return Jpeg.Num();
	};
	const FIntPoint Size = GCurrentLevelEditingViewportClient->Viewport->GetSizeXY();
	int Width = 0, Height = 0;
	const int64 Default = Capture(TEXT("{}"), Width, Height);
	EXPECT_EQ(Width, Size.X);
	EXPECT_EQ(Height, Size.Y);
	const int64 Lowest = Capture(TEXT("{\"quality\":-5}"), Width, Height);
	const int64 Zero = Capture(TEXT("{\"quality\":0}"), Width, Height);
	const int64 Highest = Capture(TEXT("{\"quality\":150}"), Width, Height);
	const int64 Hundred = Capture(TEXT("{\"quality\":100}"), Width, Height);
	const int64 Eighty = Capture(TEXT("{\"quality\":80}"), Width, Height);
	const int64 Huge = Capture(TEXT("{\"quality\":1e300}"), Width, Height);
	const int64 Text = Capture(TEXT("{\"quality\":\"high\"}"), Width, Height);
	EXPECT_EQ(Lowest, Zero);
	EXPECT_EQ(Highest, Hundred);
	EXPECT_EQ(Huge, Hundred);
	EXPECT_EQ(Default, Eighty);
	EXPECT_EQ(Text, Eighty);
	EXPECT_LT(Lowest, Eighty);
	EXPECT_LT(Eighty, Hundred);
}

TEST_F(FMcpEditorToolsTest, CaptureWithoutViewport)
{
	FLevelEditorViewportClient* Saved = GCurrentLevelEditingViewportClient;
	GCurrentLevelEditingViewportClient = nullptr;
	const FString Text = ResultText(Call(ToolCall(TEXT("ue_capture_view"))));
	GCurrentLevelEditingViewportClient = Saved;
	EXPECT_EQ(Text, FString(TEXT("{\r\n\t\"error\": \"No active editor viewport. Open a Level Editor viewport and try again.\"\r\n}")));
}

TEST_F(FMcpEditorToolsTest, AvailableAssetsAndBounds)
{
	const TSharedPtr<FJsonObject> None = Tool(TEXT("ue_list_available_assets"));
	EXPECT_EQ(None->GetArrayField(TEXT("assets")).Num(), 0);
	EXPECT_EQ(None->GetNumberField(TEXT("count")), 0.0);

	struct FCase { const TCHAR* Path; FBox Box; const TCHAR* Hint; };
	const FCase Cases[] = {
		{TEXT("/Game/Z9VELTA/A/SM_FloorCenter"), FBox(FVector(-50, -40, 0), FVector(50, 40, 90)), TEXT("floor-center")},
		{TEXT("/Game/Z9VELTA/A/SM_FloorBack"), FBox(FVector(-60, 0, 0), FVector(60, 45, 80)), TEXT("floor-back")},
		{TEXT("/Game/Z9VELTA/A/SM_Wall"), FBox(FVector(-30, 0, -40), FVector(30, 5, 40)), TEXT("wall")},
		{TEXT("/Game/Z9VELTA/A/SM_Ceiling"), FBox(FVector(-20, -20, -120), FVector(20, 20, 0)), TEXT("ceiling")},
		{TEXT("/Game/Z9VELTA/A/SM_Custom"), FBox(FVector(-20, -20, 30), FVector(20, 20, 80)), TEXT("custom")},
		{TEXT("/Game/Z9VELTA/A/SM_Zero"), FBox(FVector(0), FVector(0)), TEXT("floor-back")},
	};
	for (const FCase& Case : Cases)
	{
		MakeMesh(Case.Path, Case.Box, TEXT("p"));
	}
	MakeMesh(TEXT("/Game/Elsewhere/SM_Outside"), FBox(FVector(-1, -2, 0), FVector(1, 2, 3)), TEXT("-"));

	const TSharedPtr<FJsonObject> Listed = Tool(TEXT("ue_list_available_assets"));
	EXPECT_EQ(Listed->GetNumberField(TEXT("count")), 6.0);
	TArray<FString> Paths;
	Listed->TryGetStringArrayField(TEXT("assets"), Paths);
	EXPECT_TRUE(Paths.Contains(FString(TEXT("/Game/Z9VELTA/A/SM_Wall.SM_Wall"))));
	EXPECT_FALSE(Paths.Contains(FString(TEXT("/Game/Elsewhere/SM_Outside.SM_Outside"))));

	for (const FCase& Case : Cases)
	{
		const FString Name = FPaths::GetBaseFilename(Case.Path);
		const TSharedPtr<FJsonObject> Bounds = Tool(TEXT("ue_get_asset_bounds"), FString::Printf(TEXT("{\"asset_path\":\"%s\"}"), *Name.RightChop(3)));
		EXPECT_EQ(Bounds->GetStringField(TEXT("mounting_hint")), FString(Case.Hint)) << TCHAR_TO_UTF8(Case.Path);
		EXPECT_EQ(Bounds->GetStringField(TEXT("asset_path")), Name.RightChop(3));
	}
	const TSharedPtr<FJsonObject> First = Tool(TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":\"/Game/Z9VELTA/A/SM_FloorCenter.SM_FloorCenter\"}"));
	TArray<FString> Keys;
	First->Values.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("size"), TEXT("bbox_min"), TEXT("bbox_max"), TEXT("mounting_hint"), TEXT("forward"), TEXT("asset_path")}));
	EXPECT_EQ(Numbers(First, TEXT("size")), (TArray<double>{100, 80, 90}));
	EXPECT_EQ(Numbers(First, TEXT("bbox_min")), (TArray<double>{-50, -40, 0}));
	EXPECT_EQ(First->GetStringField(TEXT("forward")), FString(TEXT("+Y")));

	const TSharedPtr<FJsonObject> Outside = Tool(TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":\"/Game/Elsewhere/SM_Outside.SM_Outside\"}"));
	EXPECT_EQ(Numbers(Outside, TEXT("size")), (TArray<double>{2, 4, 3}));
	const TSharedPtr<FJsonObject> Missing = Tool(TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":\"sm_nothing\"}"));
	EXPECT_EQ(Missing->GetStringField(TEXT("message")), FString(TEXT("Could not resolve sm_nothing. Call ue_list_available_assets for valid paths.")));
	const TSharedPtr<FJsonObject> CaseInsensitive = Tool(TEXT("ue_get_asset_bounds"), TEXT("{\"asset_path\":\"sm_wall\"}"));
	EXPECT_EQ(CaseInsensitive->GetStringField(TEXT("mounting_hint")), FString(TEXT("wall")));
}

TEST_F(FMcpEditorToolsTest, SpawnMoveDeleteAndUndo)
{
	MakeMesh(TEXT("/Game/Z9VELTA/Chair/SM_Chair"), FBox(FVector(-40, -40, 0), FVector(40, 40, 90)), TEXT("chair-1"));
	MakeMesh(TEXT("/Game/Elsewhere/SM_Outside"), FBox(FVector(-1), FVector(1)), TEXT("-"));

	const FString Before = SceneText();
	for (const TCHAR* Arguments : {TEXT("{\"asset_path\":\"/Game/Elsewhere/SM_Outside.SM_Outside\"}"), TEXT("{\"asset_path\":\"SM_Nothing\"}"),
			 TEXT("{\"asset_path\":\"Chair\",\"location\":[0,0,1e100]}")})
	{
		EXPECT_TRUE(Tool(TEXT("ue_spawn_product"), Arguments)->HasField(TEXT("error"))) << TCHAR_TO_UTF8(Arguments);
	}
	EXPECT_EQ(SceneText(), Before);

	const TSharedPtr<FJsonObject> Spawned = Tool(TEXT("ue_spawn_product"), TEXT("{\"asset_path\":\"Chair\",\"location\":[10,20,30],\"rotation\":[0,90,0]}"));
	TArray<FString> Keys;
	Spawned->Values.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<FString>{TEXT("id"), TEXT("name"), TEXT("product_id"), TEXT("asset_path"), TEXT("bounds"), TEXT("location"), TEXT("rotation")}));
	const FString Id = Spawned->GetStringField(TEXT("id"));
	EXPECT_TRUE(Id.StartsWith(TEXT("StaticMeshActor_")));
	EXPECT_EQ(Spawned->GetStringField(TEXT("name")), FString(TEXT("SM_Chair")));
	EXPECT_EQ(Spawned->GetStringField(TEXT("product_id")), FString(TEXT("chair-1")));
	EXPECT_EQ(Spawned->GetObjectField(TEXT("bounds"))->GetStringField(TEXT("mounting_hint")), FString(TEXT("floor-center")));
	AActor* Actor = nullptr;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetName() == Id)
		{
			Actor = *It;
		}
	}
	ASSERT_NE(Actor, nullptr);
	EXPECT_EQ(Actor->GetActorLocation(), FVector(10, 20, 30));
	EXPECT_EQ(Cast<AStaticMeshActor>(Actor)->GetStaticMeshComponent()->Mobility, EComponentMobility::Movable);

	// No location, or one with two elements: 300 cm in front of the camera.
	FLevelEditorViewportClient* Client = GCurrentLevelEditingViewportClient;
	Client->SetViewportType(LVT_Perspective);
	Client->ViewTransformPerspective.SetLocation(FVector(0, 0, 100));
	Client->ViewTransformPerspective.SetRotation(FRotator(0, 90, 0));
	for (const TCHAR* Arguments : {TEXT("{\"asset_path\":\"SM_CHAIR\"}"), TEXT("{\"asset_path\":\"/Game/Z9VELTA/Chair/SM_Chair.SM_Chair\",\"location\":[1,2]}")})
	{
		const TArray<double> Location = Numbers(Tool(TEXT("ue_spawn_product"), Arguments), TEXT("location"));
		EXPECT_NEAR(Location[0], 0.0, 1e-6);
		EXPECT_NEAR(Location[1], 300.0, 1e-6);
		EXPECT_NEAR(Location[2], 100.0, 1e-6);
	}

	const TSharedPtr<FJsonObject> Rotated = Tool(TEXT("ue_move_actor"), FString::Printf(TEXT("{\"id\":\"%s\",\"rotation\":[0,-45,0]}"), *Id.ToLower()));
	EXPECT_EQ(Rotated->GetStringField(TEXT("id")), Id.ToLower());
	EXPECT_EQ(Numbers(Rotated, TEXT("location")), (TArray<double>{10, 20, 30}));
	EXPECT_NEAR(Numbers(Rotated, TEXT("rotation"))[1], -45.0, 1e-6);
	const TSharedPtr<FJsonObject> Moved = Tool(TEXT("ue_move_actor"), FString::Printf(TEXT("{\"id\":\"%s\",\"location\":[\"5\",6,7,8]}"), *Id));
	EXPECT_EQ(Moved->HasField(TEXT("error")), false);
	EXPECT_EQ(Actor->GetActorLocation().Y, 6.0);
	const FString AfterMove = SceneText();
	EXPECT_EQ(Tool(TEXT("ue_move_actor"), FString::Printf(TEXT("{\"id\":\"%s\",\"location\":[1e300,0,0]}"), *Id))->GetStringField(TEXT("error")), FString(TEXT("invalid_argument")));
	EXPECT_EQ(Tool(TEXT("ue_move_actor"), TEXT("{\"id\":\"Nobody\",\"location\":[0,0,0]}"))->GetStringField(TEXT("message")),
		FString(TEXT("No actor with id Nobody. Call ue_list_scene for valid ids.")));
	EXPECT_EQ(SceneText(), AfterMove);

	const TSharedPtr<FJsonObject> Deleted = Tool(TEXT("ue_delete_actor"), FString::Printf(TEXT("{\"id\":\"%s\"}"), *Id));
	EXPECT_TRUE(Deleted->GetBoolField(TEXT("deleted")));
	EXPECT_FALSE(SceneText().Contains(Id));

	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_EQ(SceneText(), AfterMove);
	ASSERT_TRUE(GEditor->UndoTransaction());
	ASSERT_TRUE(GEditor->UndoTransaction());
	const TSharedPtr<FJsonObject> Scene = ResultObject(Call(ToolCall(TEXT("ue_list_scene"))));
	bool bFound = false;
	for (const TSharedPtr<FJsonValue>& Entry : Scene->GetArrayField(TEXT("actors")))
	{
		if (Entry->AsObject()->GetStringField(TEXT("id")) == Id)
		{
			bFound = true;
			EXPECT_EQ(Numbers(Entry->AsObject(), TEXT("location")), (TArray<double>{10, 20, 30}));
			EXPECT_NEAR(Numbers(Entry->AsObject(), TEXT("rotation"))[1], 90.0, 1e-6);
		}
	}
	EXPECT_TRUE(bFound);
}

TEST_F(FMcpEditorToolsTest, DeletingAnyActorUndoes)
{
	AActor* Plain = World->SpawnActor<AStaticMeshActor>(FVector(1, 2, 3), FRotator::ZeroRotator);
	const FString Id = Plain->GetName();
	EXPECT_TRUE(Tool(TEXT("ue_delete_actor"), FString::Printf(TEXT("{\"id\":\"%s\"}"), *Id))->GetBoolField(TEXT("deleted")));
	EXPECT_EQ(Tool(TEXT("ue_delete_actor"), FString::Printf(TEXT("{\"id\":\"%s\"}"), *Id))->GetStringField(TEXT("error")), FString(TEXT("actor_not_found")));
	ASSERT_TRUE(GEditor->UndoTransaction());
	EXPECT_FALSE(Tool(TEXT("ue_move_actor"), FString::Printf(TEXT("{\"id\":\"%s\"}"), *Id))->HasField(TEXT("error")));
}
