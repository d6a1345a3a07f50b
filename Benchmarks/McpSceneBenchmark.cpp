// "ue_list_scene" on a level of 100 000 placed catalog products, against a bare loop over the same actors that reads
// what the tool reads (name, label, product data, world transform) without building JSON. Both run on this thread; the
// medians of their wall-clock times and of this thread's CPU times are compared (CPU time moves less when other
// processes load the machine).
// Usage: McpSceneBenchmark [actors, default 100000] [rounds, default 7]
#include "CoreMinimal.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Async/GameThreadTaskQueue.h"
#include "Components/StaticMeshComponent.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "HAL/PlatformTime.h"
#include "UObject/Package.h"
#include "Z9McpHandler.h"
#include "Z9ProductData.h"
#include "Z9TestProject.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
	// Takes the vector by value so sorting leaves the caller's samples in order, then returns the
	// element at index size/2: with the default 7 rounds that is the 4th smallest, and with an
	// even count it is the upper of the two middle values. Rounds is at least 1, so the vector is
	// never empty here.
	double Median(std::vector<double> Values)
	{
		std::sort(Values.begin(), Values.end());
		return Values[Values.size() / 2];
	}

	// Returns the CPU seconds this thread alone has used so far, read from the POSIX thread CPU
	// clock. The difference of two readings is the CPU time spent between them.
	double ThreadCpuSeconds()
	{
		timespec Now{};
		clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
		return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
	}
}

int main(int ArgC, char** ArgV)
{
	// A non-numeric or negative argument makes atoi give 0 or less, and std::max raises it to 1,
	// so both counts are at least 1.
	const int32 ActorCount = ArgC > 1 ? std::max(1, std::atoi(ArgV[1])) : 100000;
	const int32 Rounds = ArgC > 2 ? std::max(1, std::atoi(ArgV[2])) : 7;
	FZ9TestProject Project(/*bWithPlugin*/ true);
	FString Error;
	if (!Project.StartEngine(&Error, TEXT("-HttpServerPortMap=30011:0")) || !GEditor)
	{
		std::fprintf(stderr, "Engine start failed: %s\n", TCHAR_TO_UTF8(*Error));
		return 1;
	}
	UWorld* World = GEditor->GetEditorWorldContext().World();
	// RF_Standalone keeps the mesh from being garbage collected for the whole run, even though
	// nothing else references it.
	UStaticMesh* Mesh = NewObject<UStaticMesh>(CreatePackage(TEXT("/Game/Z9VELTA/Bench/SM_Bench")), TEXT("SM_Bench"), RF_Public | RF_Standalone);
	UZ9ProductData* Data = NewObject<UZ9ProductData>(Mesh);
	Data->ProductID = TEXT("bench-product");
	// The product data sits on the one shared mesh, so every spawned actor resolves to the same
	// ProductID.
	Mesh->AddAssetUserData(Data);
	for (int32 Index = 0; Index < ActorCount; ++Index)
	{
		// Actors fill a grid 1000 wide. For example, index 12345 is placed at (345, 12, 0) with a
		// yaw of 105 degrees.
		AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(Index % 1000, Index / 1000, 0), FRotator(0, Index % 360, 0));
		Actor->GetStaticMeshComponent()->SetStaticMesh(Mesh);
	}
	std::printf("%d actors placed\n", ActorCount);

	std::vector<double> ToolTimes;
	std::vector<double> LoopTimes;
	std::vector<double> ToolCpuTimes;
	std::vector<double> LoopCpuTimes;
	int64 ReplyBytes = 0;
	int64 Checksum = 0;
	// The tool and the loop alternate within each round, so a busy spell on the machine tends to
	// slow both.
	for (int32 Round = 0; Round < Rounds; ++Round)
	{
		{
			const double Start = FPlatformTime::Seconds();
			const double CpuStart = ThreadCpuSeconds();
			// The reply's length is kept, not a copy of it: the time is the tool's, not the benchmark's.
			int64 ReplyLength = -1;
			// A new handler is built in every round, inside the timed span, so its setup counts
			// toward the tool's time.
			FZ9McpHandler Handler;
			Handler.HandleRequest(TEXT("{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"ue_list_scene\"}}"),
				FZ9McpReplyDelegate::CreateLambda([&ReplyLength](const FString& Text) { ReplyLength = Text.Len(); }));
			// ProcessAll runs the tasks queued for the game thread right here on this thread. The
			// loop ends once the reply delegate has stored a length of zero or more.
			while (ReplyLength < 0)
			{
				FGameThreadTaskQueue::Get().ProcessAll();
			}
			ToolTimes.push_back(FPlatformTime::Seconds() - Start);
			ToolCpuTimes.push_back(ThreadCpuSeconds() - CpuStart);
			// Only the last round's length is kept. It counts characters (FString::Len), as the
			// printout says.
			ReplyBytes = ReplyLength;
		}
		{
			const double Start = FPlatformTime::Seconds();
			const double CpuStart = ThreadCpuSeconds();
			// Every actor in the world is visited, including actors that have no static mesh
			// component.
			for (TActorIterator<AActor> It(World); It; ++It)
			{
				TArray<UStaticMeshComponent*> Components;
				It->GetComponents<UStaticMeshComponent>(Components);
				for (UStaticMeshComponent* Component : Components)
				{
					UStaticMesh* Found = Component->GetStaticMesh();
					const UZ9ProductData* Product = Found ? Cast<UZ9ProductData>(Found->GetAssetUserDataOfClass(UZ9ProductData::StaticClass())) : nullptr;
					if (Product && Product->IsValid())
					{
						const FTransform Transform = It->GetRootComponent()->GetComponentTransform();
						// The sum is printed at the end, so every value read here feeds a result
						// that is used.
						Checksum += It->GetName().Len() + It->GetActorLabel().Len() + Product->ProductID.Len() + static_cast<int64>(Transform.GetTranslation().X);
						// Each actor counts only once, for its first component whose mesh carries
						// valid product data.
						break;
					}
				}
			}
			LoopTimes.push_back(FPlatformTime::Seconds() - Start);
			LoopCpuTimes.push_back(ThreadCpuSeconds() - CpuStart);
		}
	}
	const double Tool = Median(ToolTimes);
	const double Loop = Median(LoopTimes);
	const double ToolCpu = Median(ToolCpuTimes);
	const double LoopCpu = Median(LoopCpuTimes);
	// A ratio above 1 means the tool took longer than the bare loop.
	std::printf("ue_list_scene: %.1f ms (reply %lld characters); bare loop: %.1f ms; ratio tool / loop: %.2f (checksum %lld)\n",
		Tool * 1000.0, static_cast<long long>(ReplyBytes), Loop * 1000.0, Tool / Loop, static_cast<long long>(Checksum));
	std::printf("CPU time: ue_list_scene %.1f ms; bare loop %.1f ms; ratio tool / loop: %.2f\n", ToolCpu * 1000.0, LoopCpu * 1000.0, ToolCpu / LoopCpu);
	Project.StopEngine();
	return 0;
}
