// TActorIterator and TActorRange: walk the actors of a world's levels by class.
#pragma once

#include "CoreMinimal.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"

enum class EActorIteratorFlags
{
	AllActors = 0x00000000,
	/** Only actors of the world's visible (active) levels. */
	OnlyActiveLevels = 0x00000001,
	OnlySelectedActors = 0x00000002,
	/** Skips actors that are being destroyed or are garbage. */
	SkipPendingKill = 0x00000004,
};
ENUM_CLASS_FLAGS(EActorIteratorFlags)

namespace UE::Engine::Private
{
	/** The actors of World's levels that are instances of Class, level by level in each level's order. */
	ENGINE_API void GatherActors(const UWorld* World, UClass* Class, EActorIteratorFlags Flags, TArray<AActor*>& OutActors);
}

/**
 * Iterates the actors of a world that are instances of ActorType (or of the given class). The actors are gathered
 * when the iterator is made, so spawning or destroying actors while iterating is safe; an actor destroyed after
 * that is skipped when the iterator reaches it.
 */
template <typename ActorType>
class TActorIterator
{
public:
	explicit TActorIterator(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
		EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: Flags(InFlags)
	{
		UE::Engine::Private::GatherActors(InWorld, InClass.Get(), InFlags, Actors);
		SkipInvalid();
	}

	ActorType* operator*() const { return static_cast<ActorType*>(Actors[Index]); }
	ActorType* operator->() const { return static_cast<ActorType*>(Actors[Index]); }
	TActorIterator& operator++()
	{
		++Index;
		SkipInvalid();
		return *this;
	}
	explicit operator bool() const { return Index < Actors.Num(); }
	bool operator!() const { return !static_cast<bool>(*this); }

private:
	void SkipInvalid()
	{
		while (Index < Actors.Num() && EnumHasAnyFlags(Flags, EActorIteratorFlags::SkipPendingKill)
			&& (!IsValid(Actors[Index]) || Actors[Index]->IsActorBeingDestroyed()))
		{
			++Index;
		}
	}

	TArray<AActor*> Actors;
	int32 Index = 0;
	EActorIteratorFlags Flags;
};

/** Iterates every actor of a world. */
class FActorIterator : public TActorIterator<AActor>
{
public:
	explicit FActorIterator(const UWorld* InWorld, EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: TActorIterator<AActor>(InWorld, AActor::StaticClass(), InFlags)
	{
	}
};

/** A range over TActorIterator, for range-based for loops. */
template <typename ActorType>
class TActorRange
{
public:
	explicit TActorRange(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
		EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels | EActorIteratorFlags::SkipPendingKill)
		: Iterator(InWorld, InClass, InFlags)
	{
	}

	struct FSentinel {};
	struct FIterator
	{
		TActorIterator<ActorType>* It;
		ActorType* operator*() const { return **It; }
		FIterator& operator++() { ++*It; return *this; }
		bool operator!=(FSentinel) const { return static_cast<bool>(*It); }
	};
	FIterator begin() { return FIterator{&Iterator}; }
	FSentinel end() { return FSentinel{}; }

private:
	TActorIterator<ActorType> Iterator;
};
