// Garbage collection: what keeps objects alive, what destruction runs, and weak references that go null.
#include "CoreUObjectTestSupport.h"
#include "Delegates/Delegate.h"
#include "ReflectionTestTypes.h"
#include "UObject/GCObject.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/UObjectHash.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/Package.h"

#include <functional>
#include <gtest/gtest.h>

DECLARE_DELEGATE_OneParam(FTestNativeDelegate, int32);
DECLARE_MULTICAST_DELEGATE_OneParam(FTestNativeMulticast, int32);

namespace
{
	// Keeps one object alive from outside the object graph.
	class FTestReferencer : public FGCObject
	{
	public:
		UObject* Object = nullptr;
		virtual void AddReferencedObjects(FReferenceCollector& Collector) override { Collector.AddReferencedObject(Object); }
		virtual FString GetReferencerName() const override { return TEXT("FTestReferencer"); }
	};

	// An object in a fresh, rooted package, so that only the reference under test decides its fate.
	class GarbageCollectionTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			Package = MakeTestPackage();
			Package->AddToRoot();
		}
		void TearDown() override
		{
			Package->RemoveFromRoot();
			CollectGarbage();
		}
		UTestGCHolder* NewHolder(UObject* Outer = nullptr) { return NewObject<UTestGCHolder>(Outer ? Outer : Package); }

		UPackage* Package = nullptr;
	};
}

TEST_F(GarbageCollectionTest, UnreferencedObjectsAreDestroyed)
{
	UTestGCHolder* Object = NewHolder();
	const FName Name = Object->GetFName();
	TWeakObjectPtr<UTestGCHolder> Weak(Object);
	const int32 LiveBefore = UTestGCHolder::LiveCount;
	const int32 BeginBefore = UTestGCHolder::BeginDestroyCount;
	const int32 FinishBefore = UTestGCHolder::FinishDestroyCount;
	ASSERT_TRUE(Weak.IsValid());

	CollectGarbage();

	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_TRUE(Weak.IsStale());
	EXPECT_EQ(UTestGCHolder::LiveCount, LiveBefore - 1);
	EXPECT_EQ(UTestGCHolder::BeginDestroyCount, BeginBefore + 1);
	EXPECT_EQ(UTestGCHolder::FinishDestroyCount, FinishBefore + 1);
	EXPECT_EQ(FindObjectFast<UTestGCHolder>(Package, Name), nullptr);
	// A new object may take the freed slot, but the old weak pointer stays null.
	UTestGCHolder* Next = NewHolder();
	EXPECT_NE(Weak.Get(), Next);
	EXPECT_EQ(Weak.Get(), nullptr);
}

TEST_F(GarbageCollectionTest, ReferencesKeepObjectsAlive)
{
	struct FCase
	{
		const char* Name;
		std::function<void(UTestGCHolder& Holder, UObject* Target)> Link;
	};
	const FCase Cases[] = {
		{ "object pointer", [](UTestGCHolder& H, UObject* T) { H.Strong = T; } },
		{ "raw object pointer", [](UTestGCHolder& H, UObject* T) { H.RawStrong = static_cast<UTestGCHolder*>(T); } },
		{ "array element", [](UTestGCHolder& H, UObject* T) { H.List.Add(nullptr); H.List.Add(T); } },
		{ "map value", [](UTestGCHolder& H, UObject* T) { H.Named.Add(TEXT("key"), T); } },
		{ "struct member", [](UTestGCHolder& H, UObject* T) { H.InStruct.Ref = T; } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UTestGCHolder* Holder = NewHolder();
		Holder->AddToRoot();
		UTestGCHolder* Target = NewHolder(GetTransientPackage());
		TWeakObjectPtr<UTestGCHolder> WeakTarget(Target);
		Case.Link(*Holder, Target);
		CollectGarbage();
		EXPECT_TRUE(WeakTarget.IsValid());

		// Once the holder is gone, so is what only it referenced.
		Holder->RemoveFromRoot();
		CollectGarbage();
		EXPECT_FALSE(WeakTarget.IsValid());
	}
}

TEST_F(GarbageCollectionTest, RootsAndOtherKeepers)
{
	struct FCase
	{
		const char* Name;
		std::function<void(UTestGCHolder* Target)> Keep;
		std::function<void(UTestGCHolder* Target)> Release;
	};
	FTestReferencer Referencer;
	TStrongObjectPtr<UTestGCHolder> Strong;
	const FCase Cases[] = {
		{ "root set", [](UTestGCHolder* T) { T->AddToRoot(); }, [](UTestGCHolder* T) { T->RemoveFromRoot(); } },
		{ "standalone flag", [](UTestGCHolder* T) { T->SetFlags(RF_Standalone); }, [](UTestGCHolder* T) { T->ClearFlags(RF_Standalone); } },
		{ "FGCObject", [&Referencer](UTestGCHolder* T) { Referencer.Object = T; }, [&Referencer](UTestGCHolder*) { Referencer.Object = nullptr; } },
		{ "TStrongObjectPtr", [&Strong](UTestGCHolder* T) { Strong.Reset(T); }, [&Strong](UTestGCHolder*) { Strong.Reset(); } },
		{ "inner object keeps its outer", [](UTestGCHolder* T) { NewObject<UTestGCHolder>(T)->AddToRoot(); },
			[](UTestGCHolder* T)
			{
				TArray<UObject*> Inner;
				GetObjectsWithOuter(T, Inner);
				for (UObject* Object : Inner)
				{
					Object->RemoveFromRoot();
				}
			} },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UTestGCHolder* Target = NewHolder();
		TWeakObjectPtr<UTestGCHolder> Weak(Target);
		Case.Keep(Target);
		CollectGarbage();
		CollectGarbage();
		ASSERT_TRUE(Weak.IsValid());
		EXPECT_EQ(Weak.Get(), Target);
		Case.Release(Target);
		CollectGarbage();
		EXPECT_FALSE(Weak.IsValid());
	}
}

TEST_F(GarbageCollectionTest, ObjectsMarkedAsGarbageAreCollectedAndReferencesCleared)
{
	UTestGCHolder* Holder = NewHolder();
	Holder->AddToRoot();
	UTestGCHolder* Target = NewHolder();
	Holder->Strong = Target;
	Holder->List.Add(Target);
	Holder->InStruct.Ref = Target;
	TWeakObjectPtr<UTestGCHolder> Weak(Target);
	Target->MarkAsGarbage();
	EXPECT_FALSE(IsValid(Target));
	EXPECT_EQ(Weak.Get(), nullptr);
	EXPECT_EQ(Weak.Get(true), Target);

	CollectGarbage();

	EXPECT_EQ(Holder->Strong, nullptr);
	ASSERT_EQ(Holder->List.Num(), 1);
	EXPECT_EQ(Holder->List[0], nullptr);
	EXPECT_EQ(Holder->InStruct.Ref, nullptr);
	EXPECT_EQ(Weak.Get(true), nullptr);
	Holder->RemoveFromRoot();
}

TEST_F(GarbageCollectionTest, WeakPropertyDoesNotKeepAlive)
{
	UTestGCHolder* Holder = NewHolder();
	Holder->AddToRoot();
	UTestGCHolder* Target = NewHolder();
	Holder->Weak = Target;
	CollectGarbage();
	EXPECT_FALSE(Holder->Weak.IsValid());
	Holder->RemoveFromRoot();
}

TEST_F(GarbageCollectionTest, DelegatesBoundToObjectsGoSilentAfterCollection)
{
	UTestGCHolder* Listener = NewHolder();
	Listener->AddToRoot();
	FTestNativeDelegate Single;
	Single.BindUObject(Listener, &UTestGCHolder::OnNativeEvent);
	FTestNativeMulticast Multi;
	Multi.AddUObject(Listener, &UTestGCHolder::OnNativeEvent);
	FOnTestValueChanged Dynamic;
	Dynamic.AddDynamic(Listener, &UTestGCHolder::OnDynamicEvent);

	EXPECT_TRUE(Single.ExecuteIfBound(2));
	Multi.Broadcast(3);
	Dynamic.Broadcast(true);
	EXPECT_EQ(Listener->NativeCalls, 5);
	EXPECT_EQ(Listener->DynamicCalls, 1);

	Listener->RemoveFromRoot();
	CollectGarbage();

	EXPECT_FALSE(Single.IsBound());
	EXPECT_FALSE(Single.ExecuteIfBound(2));
	Multi.Broadcast(3);
	Dynamic.Broadcast(true);
	EXPECT_FALSE(Dynamic.IsBound());
}
