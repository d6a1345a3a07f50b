// Outliner scan plus category tree of a level with many placed products (every product's details already cached),
// against a bare loop over the same actors that reads each mesh's product identifier.
// Usage: OutlinerBenchmark [actors, default 100000] [products, default 1000]
#include "CoreMinimal.h"
#include "Components/StaticMeshComponent.h"
#include "EngineUtils.h"
#include "HAL/PlatformTime.h"
#include "Misc/FileHelper.h"
#include "Z9CatalogService.h"
#include "Z9OutlinerScanner.h"
#include "Z9OutlinerTestWorld.h"
#include "Z9TestProject.h"

#include <cstdio>
#include <cstdlib>

namespace
{
	/** The bare loop: every actor, its static mesh components, the first stamped mesh's identifier. */
	int32 BareLoop(UWorld* World)
	{
		int32 Found = 0;
		// The array is declared outside the actor loop, so the same array is reused for every
		// actor's GetComponents call.
		TArray<UStaticMeshComponent*> Components;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			It->GetComponents<UStaticMeshComponent>(Components);
			for (UStaticMeshComponent* Component : Components)
			{
				// A null component or a component with no mesh is passed over.
				UStaticMesh* Mesh = Component ? Component->GetStaticMesh() : nullptr;
				UZ9ProductData* Data = Mesh ? Mesh->GetAssetUserData<UZ9ProductData>() : nullptr;
				if (Data && Data->IsValid())
				{
					// The actor counts only if its identifier is non-empty. The break stops at the
					// first component with valid data, so each actor adds at most 1.
					Found += Data->ProductID.Len() > 0 ? 1 : 0;
					break;
				}
			}
		}
		return Found;
	}
}

int main(int ArgCount, char** Args)
{
	const int32 ActorCount = ArgCount > 1 ? std::atoi(Args[1]) : 100000;
	const int32 ProductCount = ArgCount > 2 ? std::atoi(Args[2]) : 1000;
	// atoi gives 0 for a non-numeric argument, so such an argument also ends here with exit code
	// 2.
	if (ActorCount <= 0 || ProductCount <= 0)
	{
		std::fprintf(stderr, "Usage: OutlinerBenchmark [actors] [products]\n");
		return 2;
	}

	// The project gives the user a home folder of its own, where the data protection key is made.
	FZ9TestProject Project(true);

	// The catalog service knows every product, so that one scan fills the cache.
	FString Products;
	for (int32 Index = 0; Index < ProductCount; ++Index)
	{
		// Each entry is keyed and identified as "p-N". Brand, category and macro cycle with N mod
		// 37, 23 and 5, so product 40 gets Brand 3, Category 17 and Macro 0. Every entry except
		// the first begins with a comma.
		Products += FString::Printf(TEXT("%s\"p-%d\": { \"id\": \"p-%d\", \"name\": \"Product %d\", \"brand\": \"Brand %d\", \"category\": \"Category %d\", \"category_t2\": \"Macro %d\" }"),
			Index ? TEXT(",") : TEXT(""), Index, Index, Index, Index % 37, Index % 23, Index % 5);
	}
	FZ9CatalogService Service;
	FString Error;
	// The service answers a single route, the batch products path, and returns every product in
	// one reply.
	if (!Service.Start(FString::Printf(TEXT(R"({ "routes": [ { "path": "/api/z9vault/products/batch", "response": { "productBatch": { "products": { %s } } } } ] })"), *Products), {}, &Error))
	{
		std::fprintf(stderr, "catalog service: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	const FString Ini = FString::Printf(TEXT("[HTTP.Curl]\nCACertificateFile=%s\n+ConnectTo=::127.0.0.1:%d\n"), *Service.GetCAFile(), Service.GetPort());
	FFileHelper::SaveStringToFile(Ini, *(Project.GetDir() / TEXT("Config/DefaultEngine.ini")));
	if (!Project.StartEngine(&Error))
	{
		std::fprintf(stderr, "engine: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}

	FZ9OutlinerTestWorld World;
	// The test world becomes the editor world so the scanner finds these actors. It is cleared
	// again before the engine stops.
	Z9OutlinerTestWorldSetEditorWorld(World.World);
	TArray<UStaticMesh*> Meshes;
	for (int32 Index = 0; Index < ProductCount; ++Index)
	{
		// Each mesh is stamped with the identifier of one catalog product, matching the keys the
		// service returns.
		Meshes.Add(World.MakeMesh(*FString::Printf(TEXT("p-%d"), Index)));
	}
	for (int32 Index = 0; Index < ActorCount; ++Index)
	{
		// Actors cycle through the meshes. With the defaults, each of the 1000 meshes is placed
		// 100 times.
		World.Place(Meshes[Index % ProductCount]);
	}

	TSharedRef<FZ9OutlinerScanner> Scanner = MakeShared<FZ9OutlinerScanner>();
	int32 TreeItems = -1;
	auto OnComplete = FOnZ9OutlinerScanComplete::CreateLambda([&TreeItems](const TArray<TSharedPtr<FZ9OutlinerTreeItem>>& Items) { TreeItems = Items.Num(); });
	Scanner->ScanScene(OnComplete);
	// The first scan fetches product details from the service and may finish later, so the engine
	// is pumped for up to 60 seconds while it completes.
	if (!Project.PumpUntil([&] { return TreeItems >= 0; }, 60.0))
	{
		std::fprintf(stderr, "the first scan did not complete\n");
		return 1;
	}

	constexpr int32 Rounds = 5;
	// Only the shortest time of all rounds is kept. The starting value of 1e30 is replaced by the
	// first round.
	double ScanBest = 1e30;
	double BareBest = 1e30;
	int32 BareFound = 0;
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		double Start = FPlatformTime::Seconds();
		BareFound = BareLoop(World.World);
		BareBest = FMath::Min(BareBest, FPlatformTime::Seconds() - Start);

		TreeItems = -1;
		Start = FPlatformTime::Seconds();
		Scanner->ScanScene(OnComplete);
		const double Elapsed = FPlatformTime::Seconds() - Start;
		// Only scans that call back before ScanScene returns are timed. A count still below zero
		// means the scan waited on a request, so the program stops with an error.
		if (TreeItems < 0)
		{
			std::fprintf(stderr, "a cached scan sent a request\n");
			return 1;
		}
		ScanBest = FMath::Min(ScanBest, Elapsed);
	}

	// BareFound comes from the last round. Every round walks the same world.
	std::printf("actors %d, products %d, found %d, tree top-level items %d, best of %d rounds\n", ActorCount, ProductCount, BareFound, TreeItems, Rounds);
	std::printf("baseline  bare actor loop reading product data: %8.2f ms\n", BareBest * 1000.0);
	std::printf("outliner  scan + tree (details cached):         %8.2f ms\n", ScanBest * 1000.0);
	std::printf("ratio     outliner / baseline:                  %8.2f\n", ScanBest / BareBest);
	Z9OutlinerTestWorldSetEditorWorld(nullptr);
	Project.StopEngine();
	return 0;
}
