#include "Containers/Array.h"
#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

TEST(TArrayTest, EngineMethodSemantics)
{
	TArray<int32> A{5, 3, 5, 1};
	EXPECT_EQ(A.Num(), 4);
	EXPECT_EQ(A.Find(5), 0);
	EXPECT_EQ(A.FindLast(5), 2);
	EXPECT_EQ(A.Find(9), INDEX_NONE);
	EXPECT_EQ(A.AddUnique(3), 1);
	EXPECT_EQ(A.Remove(5), 2);
	EXPECT_EQ(A, (TArray<int32>{3, 1}));
	A.Insert(7, 0);
	A.Sort();
	EXPECT_EQ(A, (TArray<int32>{1, 3, 7}));
	EXPECT_EQ(A.Pop(), 7);
	EXPECT_TRUE(A.IsValidIndex(1));
	EXPECT_FALSE(A.IsValidIndex(2));
	EXPECT_EQ(*A.FindByPredicate([](int32 V) { return V > 1; }), 3);
	EXPECT_EQ(A.FindByPredicate([](int32 V) { return V > 10; }), nullptr);
	A.RemoveAt(0);
	EXPECT_EQ(A.Last(), 3);
}

TEST(TArrayTest, SortOfPointersComparesPointees)
{
	int32 Values[] = {30, 10, 20};
	TArray<int32*> Pointers{&Values[0], &Values[1], &Values[2]};
	Pointers.Sort();
	EXPECT_EQ(*Pointers[0], 10);
	EXPECT_EQ(*Pointers[2], 30);
	Pointers.Sort([](const int32& L, const int32& R) { return L > R; });
	EXPECT_EQ(*Pointers[0], 30);
}

TEST(TMapTest, KeepsInsertionOrderAndReusesRemovedSlots)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("first"), 1);
	Map.Add(TEXT("second"), 2);
	Map.Add(TEXT("third"), 3);
	Map.Remove(TEXT("second"));
	Map.Add(TEXT("fourth"), 4);
	TArray<FString> Keys;
	Map.GetKeys(Keys);
	ASSERT_EQ(Keys.Num(), 3);
	// As in the engine's sparse storage, the new pair takes the freed slot.
	EXPECT_TRUE(Keys[0].Equals(TEXT("first")));
	EXPECT_TRUE(Keys[1].Equals(TEXT("fourth")));
	EXPECT_TRUE(Keys[2].Equals(TEXT("third")));
}

TEST(TMapTest, StringKeysIgnoreCase)
{
	TMap<FString, int32> Map;
	Map.Add(TEXT("Prod-A"), 1);
	Map.Add(TEXT("PROD-a"), 2);
	EXPECT_EQ(Map.Num(), 1);
	ASSERT_NE(Map.Find(TEXT("prod-A")), nullptr);
	EXPECT_EQ(*Map.Find(TEXT("prod-A")), 2);
	// A replaced pair keeps its place and takes the newer key spelling.
	EXPECT_TRUE(Map.begin().Key().Equals(TEXT("PROD-a")));
	EXPECT_EQ(Map.FindRef(TEXT("missing")), 0);
	EXPECT_EQ(Map.FindOrAdd(TEXT("new")), 0);
	EXPECT_EQ(Map.Num(), 2);
	int32 Removed = 0;
	EXPECT_TRUE(Map.RemoveAndCopyValue(TEXT("prod-a"), Removed));
	EXPECT_EQ(Removed, 2);
	EXPECT_FALSE(Map.Contains(TEXT("Prod-A")));
}

TEST(TMapTest, IteratorRemoveCurrentAndSorts)
{
	TMap<int32, FString> Map;
	for (int32 i = 0; i < 6; ++i)
	{
		Map.Add(i, FString::FromInt(i * 10));
	}
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Key() % 2 == 0)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Map.Num(), 3);
	Map.KeySort([](int32 A, int32 B) { return A > B; });
	TArray<int32> Keys;
	Map.GetKeys(Keys);
	EXPECT_EQ(Keys, (TArray<int32>{5, 3, 1}));
	// Many insertions force rehashing; every key stays reachable.
	for (int32 i = 100; i < 1100; ++i)
	{
		Map.Add(i, TEXT("x"));
	}
	for (int32 i = 100; i < 1100; ++i)
	{
		ASSERT_TRUE(Map.Contains(i));
	}
}

TEST(TSetTest, OrderCaseAndSetAlgebra)
{
	TSet<FString> Set;
	Set.Add(TEXT("Chair"));
	bool bAlready = false;
	Set.Add(TEXT("CHAIR"), &bAlready);
	EXPECT_TRUE(bAlready);
	Set.Add(TEXT("Table"));
	EXPECT_EQ(Set.Num(), 2);
	EXPECT_TRUE(Set.Contains(TEXT("table")));
	const TSet<FString> Other{FString(TEXT("table")), FString(TEXT("Lamp"))};
	EXPECT_EQ(Set.Intersect(Other).Num(), 1);
	EXPECT_EQ(Set.Union(Other).Num(), 3);
	EXPECT_EQ(Set.Difference(Other).Num(), 1);
	EXPECT_EQ(Set.Remove(TEXT("CHAIR")), 1);
	EXPECT_EQ(Set.Array().Num(), 1);
}
