// The actor gathering behind TActorIterator.
#include "EngineUtils.h"

namespace UE::Engine::Private
{
	// The output is reset first, so a null world gives an empty list. GetLevels lists only the
	// persistent level. Each non-null actor of the class or a subclass is collected, and a null
	// class collects every actor.
	void GatherActors(const UWorld* World, UClass* Class, EActorIteratorFlags Flags, TArray<AActor*>& OutActors)
	{
		OutActors.Reset();
		if (!World)
		{
			return;
		}
		for (ULevel* Level : World->GetLevels())
		{
			if (!Level)
			{
				continue;
			}
			for (AActor* Actor : Level->Actors)
			{
				if (Actor && (!Class || Actor->IsA(Class)))
				{
					OutActors.Add(Actor);
				}
			}
		}
	}
}
