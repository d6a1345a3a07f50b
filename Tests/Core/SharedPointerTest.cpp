// Tests of TSharedPtr, TSharedRef, TWeakPtr, TSharedFromThis and TUniquePtr.
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "Templates/UnrealTemplate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
	// Records its construction and destruction in a shared log.
	struct FTracked
	{
		FTracked(std::vector<std::string>& InLog, std::string InName)
			: Log(InLog)
			, Name(std::move(InName))
		{
			Log.push_back("+" + Name);
		}

		virtual ~FTracked()
		{
			Log.push_back("-" + Name);
		}

		std::vector<std::string>& Log;
		std::string Name;
	};

	struct FTrackedDerived : FTracked
	{
		using FTracked::FTracked;
		int32 Extra = 7;
	};

	struct FNode : TSharedFromThis<FNode>
	{
		explicit FNode(int32 InValue)
			: Value(InValue)
		{
		}

		virtual ~FNode() = default;

		int32 Value;
	};

	struct FLeaf : FNode
	{
		using FNode::FNode;

		TSharedRef<FLeaf> GetSharedLeaf()
		{
			return SharedThis(this);
		}

		TSharedRef<const FLeaf> GetSharedLeaf() const
		{
			return SharedThis(this);
		}
	};

	// Keeps another object alive and logs its own destruction before releasing it.
	struct FOwnerOf
	{
		FOwnerOf(std::vector<std::string>& InLog, std::string InName, TSharedPtr<FTracked> InChild)
			: Log(InLog)
			, Name(std::move(InName))
			, Child(std::move(InChild))
		{
			Log.push_back("+" + Name);
		}

		~FOwnerOf()
		{
			Log.push_back("-" + Name);
		}

		std::vector<std::string>& Log;
		std::string Name;
		TSharedPtr<FTracked> Child;
	};
}

TEST(SharedPointerTest, ReferenceCountFollowsCopiesAndResets)
{
	std::vector<std::string> Log;
	TSharedPtr<FTracked> First = MakeShared<FTracked>(Log, "A");
	EXPECT_EQ(First.GetSharedReferenceCount(), 1);
	EXPECT_TRUE(First.IsUnique());

	TSharedPtr<FTracked> Second = First;
	TSharedRef<FTracked> Third = First.ToSharedRef();
	TWeakPtr<FTracked> Weak = First;
	EXPECT_EQ(First.GetSharedReferenceCount(), 3);
	EXPECT_EQ(Third.GetSharedReferenceCount(), 3);
	EXPECT_FALSE(First.IsUnique());

	TSharedPtr<FTracked> Moved = MoveTemp(Second);
	EXPECT_FALSE(Second.IsValid());
	EXPECT_EQ(First.GetSharedReferenceCount(), 3);

	First.Reset();
	Moved = nullptr;
	EXPECT_EQ(Third.GetSharedReferenceCount(), 1);
	EXPECT_EQ(Log, (std::vector<std::string>{"+A"}));
	EXPECT_TRUE(Weak.IsValid());
}

TEST(SharedPointerTest, ObjectIsDestroyedWithItsLastOwnerAndWeakPointersExpire)
{
	std::vector<std::string> Log;
	TWeakPtr<FTracked> WeakChild;
	TWeakPtr<FOwnerOf> WeakParent;
	{
		TSharedPtr<FTracked> Child = MakeShared<FTracked>(Log, "Child");
		TSharedPtr<FOwnerOf> Parent = MakeShared<FOwnerOf>(Log, "Parent", Child);
		WeakChild = Child;
		WeakParent = Parent;
		Child.Reset();
		EXPECT_TRUE(WeakChild.IsValid()) << "the parent still owns the child";
		EXPECT_EQ(WeakChild.Pin()->Name, "Child");
	}
	EXPECT_EQ(Log, (std::vector<std::string>{"+Child", "+Parent", "-Parent", "-Child"}));
	EXPECT_FALSE(WeakChild.IsValid());
	EXPECT_FALSE(WeakParent.IsValid());
	EXPECT_FALSE(WeakChild.Pin().IsValid());
	EXPECT_EQ(WeakParent.Pin(), nullptr);
}

TEST(SharedPointerTest, PinnedPointerKeepsObjectAliveAfterOtherOwnersRelease)
{
	std::vector<std::string> Log;
	TSharedPtr<FTracked> Owner = MakeShared<FTracked>(Log, "A");
	TWeakPtr<FTracked> Weak = Owner;
	TSharedPtr<FTracked> Pinned = Weak.Pin();
	Owner.Reset();
	EXPECT_EQ(Log, (std::vector<std::string>{"+A"}));
	EXPECT_TRUE(Weak.IsValid());
	Pinned.Reset();
	EXPECT_EQ(Log, (std::vector<std::string>{"+A", "-A"}));
	EXPECT_FALSE(Weak.IsValid());
}

TEST(SharedPointerTest, MakeShareableAndRawConstructorsOwnTheObject)
{
	std::vector<std::string> Log;
	int32 DeleterCalls = 0;
	{
		TSharedPtr<FTracked> FromProxy = MakeShareable(new FTracked(Log, "Proxy"));
		TSharedRef<FTracked> FromRaw(new FTracked(Log, "Raw"));
		TSharedPtr<FTracked> WithDeleter = MakeShareable(new FTracked(Log, "Custom"), [&DeleterCalls](FTracked* Object)
		{
			++DeleterCalls;
			delete Object;
		});
		TSharedPtr<FTracked> Empty = MakeShareable<FTracked>(nullptr);
		EXPECT_FALSE(Empty.IsValid());
		EXPECT_EQ(DeleterCalls, 0);
	}
	EXPECT_EQ(DeleterCalls, 1);
	EXPECT_EQ(Log, (std::vector<std::string>{"+Proxy", "+Raw", "+Custom", "-Custom", "-Raw", "-Proxy"}));
}

TEST(SharedPointerTest, DerivedConvertsToBaseAndCastsBack)
{
	std::vector<std::string> Log;
	TSharedRef<FTrackedDerived> Derived = MakeShared<FTrackedDerived>(Log, "D");
	TSharedRef<FTracked> Base = Derived;
	TSharedPtr<FTracked> BasePtr = Derived;
	TWeakPtr<FTracked> BaseWeak = Derived;
	EXPECT_EQ(Base.GetSharedReferenceCount(), 3);

	TSharedRef<FTrackedDerived> BackRef = StaticCastSharedRef<FTrackedDerived>(Base);
	TSharedPtr<FTrackedDerived> BackPtr = StaticCastSharedPtr<FTrackedDerived>(BasePtr);
	EXPECT_EQ(BackRef->Extra, 7);
	EXPECT_EQ(BackPtr.Get(), &Derived.Get());
	EXPECT_EQ(StaticCastWeakPtr<FTrackedDerived>(BaseWeak).Pin(), Derived);

	TSharedRef<const FTracked> ConstRef = Base;
	TSharedRef<FTracked> Mutable = ConstCastSharedRef<FTracked>(ConstRef);
	TSharedPtr<const FTracked> ConstPtr = BasePtr;
	EXPECT_EQ(ConstCastSharedPtr<FTracked>(ConstPtr), Mutable);
	EXPECT_EQ(StaticCastSharedPtr<FTrackedDerived>(TSharedPtr<FTracked>()), nullptr);
}

TEST(SharedPointerTest, ComparisonsAndHashesFollowThePointee)
{
	std::vector<std::string> Log;
	TSharedRef<FTracked> A = MakeShared<FTracked>(Log, "A");
	TSharedRef<FTracked> B = MakeShared<FTracked>(Log, "B");
	TSharedPtr<FTracked> APtr = A;
	TSharedPtr<FTracked> BPtr = B;
	TSharedPtr<FTracked> Null;
	TWeakPtr<FTracked> AWeak = A;

	struct FCase
	{
		const char* Name;
		bool bActual;
		bool bExpected;
	};
	const FCase Cases[] = {
		{"Ref == same Ref", A == TSharedRef<FTracked>(A), true},
		{"Ref == other Ref", A == B, false},
		{"Ptr == Ref", APtr == A, true},
		{"Ref == Ptr", B == APtr, false},
		{"Ptr != other Ptr", APtr != BPtr, true},
		{"Null == nullptr", Null == nullptr, true},
		{"nullptr != Ptr", nullptr != APtr, true},
		{"Weak == Ptr", AWeak == APtr, true},
		{"Weak == other Ref", AWeak == B, false},
		{"Weak != nullptr", AWeak != nullptr, true},
		{"Hash of equal Ptr and Ref", GetTypeHash(APtr) == GetTypeHash(A), true},
		{"Hash of Weak and Ptr", GetTypeHash(AWeak) == GetTypeHash(APtr), true},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.bActual, Case.bExpected) << Case.Name;
	}
}

TEST(SharedPointerTest, SharedRefMoveLeavesSourceValid)
{
	std::vector<std::string> Log;
	TSharedRef<FTracked> Source = MakeShared<FTracked>(Log, "A");
	TSharedRef<FTracked> Target = MoveTemp(Source);
	EXPECT_TRUE(Source.IsValid());
	EXPECT_EQ(Source, Target);
	EXPECT_EQ(Target.ToSharedPtr().Get(), &Target.Get());
}

TEST(SharedPointerTest, SharedFromThisGivesSharedReferencesToSelf)
{
	TSharedPtr<FLeaf> Leaf = MakeShared<FLeaf>(5);
	TSharedRef<FNode> AsNode = Leaf->AsShared();
	EXPECT_EQ(AsNode.operator->(), Leaf.Get());
	EXPECT_EQ(Leaf.GetSharedReferenceCount(), 2);

	TSharedRef<FLeaf> AsLeaf = Leaf->GetSharedLeaf();
	EXPECT_EQ(AsLeaf->Value, 5);
	EXPECT_EQ(Leaf.GetSharedReferenceCount(), 3);

	const FLeaf& ConstLeaf = *Leaf;
	TSharedRef<const FLeaf> ConstShared = ConstLeaf.GetSharedLeaf();
	EXPECT_EQ(&ConstShared.Get(), Leaf.Get());

	TWeakPtr<FNode> Weak = Leaf->AsWeak();
	EXPECT_TRUE(Leaf->DoesSharedInstanceExist());
	AsNode = MakeShared<FNode>(1);
	AsLeaf = MakeShared<FLeaf>(2);
	ConstShared = AsLeaf;
	Leaf.Reset();
	EXPECT_FALSE(Weak.IsValid());
}

TEST(SharedPointerTest, SharedFromThisWorksForRawPointerOwnersToo)
{
	TSharedPtr<FNode> FromRaw(new FLeaf(3));
	TSharedRef<FNode> Shareable = MakeShareable(new FNode(4));
	EXPECT_EQ(FromRaw->AsShared(), FromRaw);
	EXPECT_EQ(Shareable->AsShared(), Shareable);
	EXPECT_EQ(FromRaw.GetSharedReferenceCount(), 1);
}

TEST(SharedPointerTest, CopiedObjectDoesNotShareTheOriginalsOwnership)
{
	TSharedRef<FNode> Original = MakeShared<FNode>(1);
	FNode Copy = *Original;
	EXPECT_FALSE(Copy.DoesSharedInstanceExist());
	EXPECT_FALSE(Copy.AsWeak().IsValid());
}

TEST(SharedPointerTest, ThreadSafeCountsSurviveConcurrentCopiesAndPins)
{
	std::vector<std::string> Log;
	TSharedPtr<FTracked> Shared = MakeShared<FTracked>(Log, "A");
	TWeakPtr<FTracked> Weak = Shared;
	std::atomic<int32> PinsSeen{0};

	std::vector<std::thread> Threads;
	for (int32 ThreadIndex = 0; ThreadIndex < 4; ++ThreadIndex)
	{
		Threads.emplace_back([&Shared, &Weak, &PinsSeen]()
		{
			for (int32 Iteration = 0; Iteration < 20000; ++Iteration)
			{
				TSharedPtr<FTracked> Copy = Shared;
				TWeakPtr<FTracked> WeakCopy = Copy;
				if (TSharedPtr<FTracked> Pinned = Weak.Pin())
				{
					PinsSeen.fetch_add(Pinned->Name == "A" ? 1 : 0, std::memory_order_relaxed);
				}
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(PinsSeen.load(), 4 * 20000);
	EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);
	Shared.Reset();
	EXPECT_EQ(Log, (std::vector<std::string>{"+A", "-A"}));
}

TEST(SharedPointerTest, PinRacingWithLastReleaseNeverSeesADestroyedObject)
{
	for (int32 Round = 0; Round < 200; ++Round)
	{
		struct FFlagged
		{
			std::atomic<bool> bAlive{true};
			~FFlagged() { bAlive = false; }
		};
		TSharedPtr<FFlagged> Shared = MakeShared<FFlagged>();
		TWeakPtr<FFlagged> Weak = Shared;
		std::atomic<bool> bSawDeadObject{false};
		std::thread Pinner([&Weak, &bSawDeadObject]()
		{
			while (TSharedPtr<FFlagged> Pinned = Weak.Pin())
			{
				if (!Pinned->bAlive)
				{
					bSawDeadObject = true;
				}
			}
		});
		Shared.Reset();
		Pinner.join();
		EXPECT_FALSE(bSawDeadObject.load());
		EXPECT_FALSE(Weak.IsValid());
	}
}

TEST(SharedPointerDeathTest, NullReferencesAreFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TSharedPtr<FNode> Null;
	EXPECT_DEATH((void)Null.ToSharedRef(), "Assertion failed");
	EXPECT_DEATH((void)TSharedRef<FNode>(static_cast<FNode*>(nullptr)), "Assertion failed");
	EXPECT_DEATH((void)Null->Value, "Assertion failed");
}

TEST(SharedPointerDeathTest, AsSharedOnAnUnsharedObjectIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	FNode Unshared(1);
	EXPECT_DEATH((void)Unshared.AsShared(), "Assertion failed");
}

TEST(UniquePtrTest, OwnsTransfersAndReleases)
{
	std::vector<std::string> Log;
	{
		TUniquePtr<FTracked> First = MakeUnique<FTrackedDerived>(Log, "A");
		EXPECT_TRUE(First.IsValid());
		TUniquePtr<FTracked> Second = MoveTemp(First);
		EXPECT_FALSE(First.IsValid());
		EXPECT_EQ(First, nullptr);
		EXPECT_EQ(Second->Name, "A");

		Second.Reset(new FTracked(Log, "B"));
		EXPECT_EQ(Log, (std::vector<std::string>{"+A", "+B", "-A"}));

		TUniquePtr<FTracked> Third = MakeUnique<FTracked>(Log, "C");
		FTracked* Released = Third.Release();
		EXPECT_FALSE(Third.IsValid());
		delete Released;
	}
	EXPECT_EQ(Log, (std::vector<std::string>{"+A", "+B", "-A", "+C", "-C", "-B"}));
}

TEST(UniquePtrTest, ArrayFormIsValueInitializedAndIndexable)
{
	TUniquePtr<int32[]> Values = MakeUnique<int32[]>(4);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Values[Index], 0);
		Values[Index] = Index * 10;
	}
	TUniquePtr<int32[]> Moved = MoveTemp(Values);
	EXPECT_FALSE(Values.IsValid());
	EXPECT_EQ(Moved[3], 30);
}
