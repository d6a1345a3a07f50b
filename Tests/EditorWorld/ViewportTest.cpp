// The level editor viewport: camera transforms, the headless picture, pixel reads and JPEG compression of them.
#include "EditorWorldTestFixture.h"

#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "LevelEditorViewport.h"
#include "Modules/ModuleManager.h"

namespace
{
	// Colour the picture uses for actor boxes; it is compared exactly.
	const FColor ActorColor(240, 200, 60);

	// Reads the whole viewport; a failed read records a non-fatal failure and returns whatever
	// Pixels holds.
	TArray<FColor> Capture(FViewport* Viewport)
	{
		TArray<FColor> Pixels;
		EXPECT_TRUE(Viewport->ReadPixels(Pixels));
		return Pixels;
	}
}

TEST_F(FEditorWorldTest, LevelEditorViewportHasACameraAndAViewportOfItsSize)
{
	FLevelEditorViewportClient* Client = GCurrentLevelEditingViewportClient;
	ASSERT_NE(Client, nullptr);
	ASSERT_NE(Client->Viewport, nullptr);
	EXPECT_EQ(GEditor->GetActiveViewport(), Client->Viewport);
	EXPECT_EQ(Client->GetWorld(), World);
	// The expected defaults are 1280 × 720, a perspective view and a field of view of 90.
	EXPECT_EQ(Client->Viewport->GetSizeXY(), FIntPoint(1280, 720));
	EXPECT_TRUE(Client->IsPerspective());
	EXPECT_FLOAT_EQ(Client->ViewFOV, 90.0f);

	Client->SetViewLocation(FVector(1.0, 2.0, 3.0));
	Client->SetViewRotation(FRotator(-10.0, 20.0, 0.0));
	// In perspective mode, SetViewLocation writes the perspective transform.
	EXPECT_EQ(Client->ViewTransformPerspective.GetLocation(), FVector(1.0, 2.0, 3.0));
	EXPECT_EQ(Client->GetViewRotation(), FRotator(-10.0, 20.0, 0.0));

	// An orthographic viewport reports its orthographic transform.
	Client->ViewTransformOrthographic.SetLocation(FVector(0.0, 0.0, 5000.0));
	// Orthographic and perspective transforms are kept apart, so switching back restores (1, 2, 3)
	// unchanged.
	Client->SetViewportType(LVT_OrthoXY);
	EXPECT_FALSE(Client->IsPerspective());
	EXPECT_EQ(Client->GetViewLocation(), FVector(0.0, 0.0, 5000.0));
	EXPECT_EQ(Client->GetViewRotation(), Client->ViewTransformOrthographic.GetRotation());
	Client->SetViewportType(LVT_Perspective);
	EXPECT_EQ(Client->GetViewLocation(), FVector(1.0, 2.0, 3.0));
}

TEST_F(FEditorWorldTest, CapturedPictureShowsEachActorsBoxWhereTheCameraSeesIt)
{
	FLevelEditorViewportClient* Client = GCurrentLevelEditingViewportClient;
	// The camera sits at x = -500, z = 100, looking along +X. The box spans -50 to 50 in x and y
	// and 0 to 100 in z.
	Client->SetViewLocation(FVector(-500.0, 0.0, 100.0));
	Client->SetViewRotation(FRotator::ZeroRotator);
	const TArray<FColor> Empty = Capture(Client->Viewport);
	// Pixels are row-major, so index = Y × 1280 + X.
	ASSERT_EQ(Empty.Num(), 1280 * 720);

	UStaticMesh* Mesh = MakeMesh(TEXT("SM_Cube"), FBox(FVector(-50.0, -50.0, 0.0), FVector(50.0, 50.0, 100.0)));
	AStaticMeshActor* Actor = SpawnMeshActor(Mesh, FVector(0.0, 0.0, 0.0));
	const TArray<FColor> WithActor = Capture(Client->Viewport);
	// The box's near top edge runs through the middle of the picture.
	FVector2D Corner;
	// Point (-50, 0, 100) lies at the camera's height on its view axis, so it projects to the
	// picture centre, with X 640 as checked.
	ASSERT_TRUE(Client->ProjectWorldToScreen(FVector(-50.0, 0.0, 100.0), FIntPoint(1280, 720), Corner));
	const int32 X = FMath::RoundToInt(Corner.X);
	const int32 Y = FMath::RoundToInt(Corner.Y);
	EXPECT_EQ(X, 640);
	EXPECT_EQ(WithActor[Y * 1280 + X], ActorColor);
	EXPECT_NE(Empty[Y * 1280 + X], ActorColor);

	// Hidden actors are not drawn; an actor behind the camera draws nothing either.
	Actor->SetIsTemporarilyHiddenInEditor(true);
	// A hidden actor leaves the picture identical to the empty one.
	EXPECT_EQ(Capture(Client->Viewport), Empty);
	Actor->SetIsTemporarilyHiddenInEditor(false);
	// At x = -2000 the box is behind the camera at x = -500.
	Actor->SetActorLocation(FVector(-2000.0, 0.0, 0.0));
	EXPECT_EQ(Capture(Client->Viewport), Empty);

	// A partial read gives that rectangle.
	TArray<FColor> Part;
	// FIntRect(10, 20, 30, 25) gives a 20 × 5 read whose first pixel is full-picture pixel (10,
	// 20), index 20 × 1280 + 10.
	ASSERT_TRUE(Client->Viewport->ReadPixels(Part, FReadSurfaceDataFlags(), FIntRect(10, 20, 30, 25)));
	EXPECT_EQ(Part.Num(), 20 * 5);
	EXPECT_EQ(Part[0], Empty[20 * 1280 + 10]);
}

TEST_F(FEditorWorldTest, ViewportWithoutClientOrSizeReadsNothing)
{
	FViewport* Viewport = GCurrentLevelEditingViewportClient->Viewport;
	TArray<FColor> Pixels;
	// A zero width fails the read and leaves Pixels empty; 64 × 48 then reads 3072 pixels.
	Viewport->SetSizeXY(FIntPoint(0, 10));
	EXPECT_FALSE(Viewport->ReadPixels(Pixels));
	EXPECT_TRUE(Pixels.IsEmpty());
	Viewport->SetSizeXY(FIntPoint(64, 48));
	ASSERT_TRUE(Viewport->ReadPixels(Pixels));
	EXPECT_EQ(Pixels.Num(), 64 * 48);

	// A viewport with a null client has nothing to read from.
	FViewport Detached(nullptr, FIntPoint(8, 8));
	EXPECT_FALSE(Detached.ReadPixels(Pixels));

	// With the level editor viewport closed, the editor has no active viewport.
	FLevelEditorViewportClient* Client = GCurrentLevelEditingViewportClient;
	// EXPECT is used here, not ASSERT, so the two restoring lines below always run and later code
	// sees the viewport again.
	GEditor->RemoveLevelViewportClients(Client);
	GCurrentLevelEditingViewportClient = nullptr;
	EXPECT_EQ(GEditor->GetActiveViewport(), nullptr);
	GEditor->AddLevelViewportClients(Client);
	GCurrentLevelEditingViewportClient = Client;
}

TEST_F(FEditorWorldTest, ViewportPixelsCompressToAJpegOfTheViewportsSize)
{
	FViewport* Viewport = GCurrentLevelEditingViewportClient->Viewport;
	SpawnMeshActor(MakeMesh(TEXT("SM_Box"), FBox(FVector(-50.0), FVector(50.0))), FVector::ZeroVector);
	TArray<FColor> Pixels = Capture(Viewport);
	const FIntPoint Size = Viewport->GetSizeXY();
	for (FColor& Pixel : Pixels)
	{
		// Alpha is forced opaque before compression, whatever the read returned.
		Pixel.A = 255;
	}

	IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	TSharedPtr<IImageWrapper> Wrapper = Module.CreateImageWrapper(EImageFormat::JPEG);
	ASSERT_TRUE(Wrapper.IsValid());
	// BGRA at 8 bits matches FColor's B, G, R, A byte order, so the buffer is Num × 4 bytes.
	ASSERT_TRUE(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num() * 4, Size.X, Size.Y, ERGBFormat::BGRA, 8));
	const TArray64<uint8> Best = Wrapper->GetCompressed(95);
	const TArray64<uint8> Small = Wrapper->GetCompressed(10);
	ASSERT_FALSE(Best.IsEmpty());
	ASSERT_FALSE(Small.IsEmpty());
	// Quality 10 must produce fewer bytes than quality 95.
	EXPECT_LT(Small.Num(), Best.Num());
	EXPECT_EQ(Module.DetectImageFormat(Best.GetData(), Best.Num()), EImageFormat::JPEG);

	TSharedPtr<IImageWrapper> Reader = Module.CreateImageWrapper(EImageFormat::JPEG);
	ASSERT_TRUE(Reader->SetCompressed(Best.GetData(), Best.Num()));
	EXPECT_EQ(Reader->GetWidth(), Size.X);
	EXPECT_EQ(Reader->GetHeight(), Size.Y);
	TArray<uint8> Decoded;
	ASSERT_TRUE(Reader->GetRaw(ERGBFormat::BGRA, 8, Decoded));
	ASSERT_EQ(Decoded.Num(), Size.X * Size.Y * 4);
	// A flat background pixel survives compression closely.
	const FColor Corner = Pixels[0];
	// The output is decoded to BGRA, so bytes 0 to 2 are the first pixel's B, G and R; a tolerance
	// of 6 allows for lossy compression.
	EXPECT_NEAR(Decoded[0], Corner.B, 6);
	EXPECT_NEAR(Decoded[1], Corner.G, 6);
	EXPECT_NEAR(Decoded[2], Corner.R, 6);
}

TEST(ImageWrapperTest, BadRawInputAndUnknownFormatsAreRefused)
{
	IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	TSharedPtr<IImageWrapper> Wrapper = Module.CreateImageWrapper(EImageFormat::JPEG);
	ASSERT_TRUE(Wrapper.IsValid());
	TArray<uint8> Pixels;
	Pixels.SetNumZeroed(4 * 4 * 4);
	struct FCase
	{
		int64 Size;
		int32 Width;
		int32 Height;
		ERGBFormat Format;
		int32 BitDepth;
	};
	// Each case is refused: a 16-bit BGRA depth, 63 of the 64 bytes 4 × 4 × 4 needs, zero width,
	// negative height, and RGBAF at 8 bits. GetCompressed then returns nothing after each refusal.
	const FCase Cases[] = {
		{64, 4, 4, ERGBFormat::BGRA, 16},
		{63, 4, 4, ERGBFormat::BGRA, 8},
		{64, 0, 4, ERGBFormat::BGRA, 8},
		{64, 4, -4, ERGBFormat::BGRA, 8},
		{64, 4, 4, ERGBFormat::RGBAF, 8},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_FALSE(Wrapper->SetRaw(Pixels.GetData(), Case.Size, Case.Width, Case.Height, Case.Format, Case.BitDepth)) << Case.Size << " " << Case.Width;
		EXPECT_TRUE(Wrapper->GetCompressed(80).IsEmpty());
	}
	EXPECT_TRUE(Wrapper->SetRaw(Pixels.GetData(), 64, 4, 4, ERGBFormat::BGRA, 8));
	// Quality 0 and an out-of-range 500 both still produce output.
	EXPECT_FALSE(Wrapper->GetCompressed(0).IsEmpty()) << "quality 0 is the default";
	EXPECT_FALSE(Wrapper->GetCompressed(500).IsEmpty()) << "quality is clamped";

	const uint8 Garbage[] = {1, 2, 3, 4, 5, 6};
	// These bytes are not a JPEG stream, and a null buffer of size zero is refused too.
	EXPECT_FALSE(Wrapper->SetCompressed(Garbage, sizeof(Garbage)));
	EXPECT_FALSE(Wrapper->SetCompressed(nullptr, 0));
	EXPECT_EQ(Module.DetectImageFormat(Garbage, sizeof(Garbage)), EImageFormat::Invalid);
	// No wrapper is made for EXR.
	EXPECT_FALSE(Module.CreateImageWrapper(EImageFormat::EXR).IsValid());
}
