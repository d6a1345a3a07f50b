// Objects: creation, names, outers and paths, lookup, class checks and casts, default objects, iteration.
#include "CoreUObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "Templates/Casts.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

TEST(Object, NewObjectTakesOuterNameAndFlags)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* Named = NewObject<UTestReflectedObject>(Package, TEXT("Named"), RF_Public | RF_Transactional);
	ASSERT_NE(Named, nullptr);
	EXPECT_EQ(Named->GetFName(), FName(TEXT("Named")));
	EXPECT_EQ(Named->GetOuter(), Package);
	EXPECT_EQ(Named->GetOutermost(), Package);
	EXPECT_EQ(Named->GetClass(), UTestReflectedObject::StaticClass());
	EXPECT_TRUE(Named->HasAllFlags(RF_Public | RF_Transactional));
	EXPECT_FALSE(Named->HasAnyFlags(RF_ClassDefaultObject));
	EXPECT_TRUE(IsValid(Named));
	EXPECT_TRUE(Named->IsValidLowLevel());
	// C++ defaults are in place.
	EXPECT_EQ(Named->IntValue, 7);
	EXPECT_EQ(Named->Inner.Label, FString(TEXT("inner")));

	// Without an outer, objects go to the transient package.
	UTestReflectedObject* Transient = NewObject<UTestReflectedObject>();
	ASSERT_NE(Transient, nullptr);
	EXPECT_EQ(Transient->GetOuter(), GetTransientPackage());
	EXPECT_EQ(GetTransientPackage()->GetName(), FString(TEXT("/Engine/Transient")));
}

TEST(Object, UnnamedObjectsGetUniqueClassBasedNames)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* First = NewObject<UTestReflectedObject>(Package);
	UTestReflectedObject* Second = NewObject<UTestReflectedObject>(Package);
	ASSERT_TRUE(First && Second);
	EXPECT_NE(First->GetFName(), Second->GetFName());
	EXPECT_TRUE(First->GetName().StartsWith(TEXT("TestReflectedObject_")));
	EXPECT_TRUE(Second->GetName().StartsWith(TEXT("TestReflectedObject_")));
	const FName Unique = MakeUniqueObjectName(Package, UTestReflectedObject::StaticClass(), FName(TEXT("Base")));
	EXPECT_TRUE(Unique.ToString().StartsWith(TEXT("Base_")));
	EXPECT_EQ(StaticFindObjectFast(nullptr, Package, Unique), nullptr);
}

TEST(Object, PathNamesUseDotsAndColonForSubobjects)
{
	UPackage* Package = CreatePackage(TEXT("/Game/Tests/PathPackage"));
	UTestReflectedObject* Asset = NewObject<UTestReflectedObject>(Package, TEXT("Asset"));
	UTestReflectedObject* Sub = NewObject<UTestReflectedObject>(Asset, TEXT("Sub"));
	UTestReflectedObject* SubSub = NewObject<UTestReflectedObject>(Sub, TEXT("Deeper"));
	struct FCase
	{
		UObject* Object;
		const TCHAR* Path;
	};
	const FCase Cases[] = {
		{ Package, TEXT("/Game/Tests/PathPackage") },
		{ Asset, TEXT("/Game/Tests/PathPackage.Asset") },
		{ Sub, TEXT("/Game/Tests/PathPackage.Asset:Sub") },
		{ SubSub, TEXT("/Game/Tests/PathPackage.Asset:Sub.Deeper") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Path));
		EXPECT_EQ(Case.Object->GetPathName(), FString(Case.Path));
		EXPECT_EQ(StaticFindObject(UObject::StaticClass(), nullptr, Case.Path), Case.Object);
	}
	EXPECT_EQ(Sub->GetFullName(), FString(TEXT("TestReflectedObject /Game/Tests/PathPackage.Asset:Sub")));
	EXPECT_EQ(Sub->GetPathName(Package), FString(TEXT("Asset:Sub")));
	EXPECT_EQ(FindObject<UTestReflectedObject>(Package, TEXT("Asset")), Asset);
	EXPECT_EQ(FindObject<UTestReflectedObject>(Asset, TEXT("Sub.Deeper")), SubSub);
	// A reference in the engine's Class'Path' form resolves too.
	EXPECT_EQ(StaticFindObject(nullptr, nullptr, TEXT("/Script/CoreUObjectTestTypes.TestReflectedObject'/Game/Tests/PathPackage.Asset'")), Asset);
	// The wrong class, or a missing name, finds nothing.
	EXPECT_EQ(FindObject<UTestConfigObject>(Package, TEXT("Asset")), nullptr);
	EXPECT_EQ(FindObject<UObject>(Package, TEXT("Missing")), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Tests/PathPackage")), Package);
	EXPECT_EQ(CreatePackage(TEXT("/Game/Tests/PathPackage")), Package);
}

TEST(Object, IsACastAndTypedOuter)
{
	UPackage* Package = MakeTestPackage();
	UTestDerivedObject* Derived = NewObject<UTestDerivedObject>(Package);
	UTestReflectedObject* Base = NewObject<UTestReflectedObject>(Derived);
	UObject* AsObject = Derived;
	EXPECT_TRUE(Derived->IsA<UTestReflectedObject>());
	EXPECT_TRUE(Derived->IsA(UObject::StaticClass()));
	EXPECT_FALSE(Base->IsA<UTestDerivedObject>());
	EXPECT_TRUE(UTestGrandChildObject::StaticClass()->IsChildOf(UTestReflectedObject::StaticClass()));

	EXPECT_EQ(Cast<UTestReflectedObject>(AsObject), Derived);
	EXPECT_EQ(Cast<UTestDerivedObject>(AsObject), Derived);
	EXPECT_EQ(Cast<UTestConfigObject>(AsObject), nullptr);
	EXPECT_EQ(Cast<UTestDerivedObject>(static_cast<UObject*>(nullptr)), nullptr);
	EXPECT_EQ(CastChecked<UTestReflectedObject>(AsObject), Derived);
	EXPECT_EQ(ExactCast<UTestDerivedObject>(AsObject), Derived);
	EXPECT_EQ(ExactCast<UTestReflectedObject>(AsObject), nullptr);
	const UObject* ConstObject = Derived;
	EXPECT_EQ(Cast<UTestDerivedObject>(ConstObject), Derived);

	EXPECT_EQ(Base->GetTypedOuter<UTestDerivedObject>(), Derived);
	EXPECT_EQ(Base->GetTypedOuter<UPackage>(), Package);
	EXPECT_EQ(Base->GetTypedOuter<UTestConfigObject>(), nullptr);
	EXPECT_TRUE(Base->IsIn(Package));
	EXPECT_FALSE(Derived->IsIn(Base));
}

TEST(Object, ConstructorsRunAsTheClassDeclaresThem)
{
	UPackage* Package = MakeTestPackage();
	UTestDerivedObject* Derived = NewObject<UTestDerivedObject>(Package);
	ASSERT_NE(Derived, nullptr);
	EXPECT_TRUE(Derived->bConstructedWithInitializer);
	EXPECT_EQ(Derived->DerivedValue, 99);
	EXPECT_EQ(Derived->VirtualName(), FString(TEXT("derived")));

	UTestGrandChildObject* GrandChild = NewObject<UTestGrandChildObject>(Package);
	ASSERT_NE(GrandChild, nullptr);
	EXPECT_TRUE(GrandChild->bConstructedWithInitializer);
	EXPECT_EQ(GrandChild->GrandChildNote, FString(TEXT("grand")));

	// A default constructor with a default subobject.
	UTestConcreteObject* Concrete = NewObject<UTestConcreteObject>(Package, TEXT("Concrete"));
	ASSERT_NE(Concrete, nullptr);
	EXPECT_EQ(Concrete->ConstructedValue, 5);
	ASSERT_NE(Concrete->DefaultSubobject, nullptr);
	EXPECT_EQ(Concrete->DefaultSubobject->GetOuter(), Concrete);
	EXPECT_EQ(Concrete->DefaultSubobject->GetFName(), FName(TEXT("DefaultSub")));
	EXPECT_TRUE(Concrete->DefaultSubobject->HasAnyFlags(RF_DefaultSubObject));
}

TEST(Object, AbstractClassesCannotBeInstantiated)
{
	EXPECT_EQ(NewObject<UTestAbstractObject>(MakeTestPackage()), nullptr);
	// They still have a class default object.
	UObject* Default = UTestAbstractObject::StaticClass()->GetDefaultObject();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAnyFlags(RF_ClassDefaultObject));
}

TEST(Object, ClassDefaultObjectsHoldDefaults)
{
	const UTestReflectedObject* Default = GetDefault<UTestReflectedObject>();
	ASSERT_NE(Default, nullptr);
	EXPECT_TRUE(Default->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
	EXPECT_EQ(Default->GetName(), FString(TEXT("Default__TestReflectedObject")));
	EXPECT_EQ(Default->GetOuter(), UTestReflectedObject::StaticClass()->GetOuter());
	EXPECT_EQ(Default->IntValue, 7);
	EXPECT_EQ(GetMutableDefault<UTestReflectedObject>(), Default);
	EXPECT_EQ(UTestReflectedObject::StaticClass()->GetDefaultObject<UTestReflectedObject>(), Default);
	EXPECT_TRUE(Default->IsTemplate());

	UTestReflectedObject* Instance = NewObject<UTestReflectedObject>(MakeTestPackage());
	EXPECT_EQ(Instance->GetArchetype(), Default);
	EXPECT_FALSE(Instance->IsTemplate());
	// The default object is not one of the objects TObjectIterator visits by default.
	for (TObjectIterator<UTestReflectedObject> It; It; ++It)
	{
		EXPECT_NE(*It, Default);
	}
}

TEST(Object, NewObjectWithAnExistingNameReplacesItInPlace)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* First = NewObject<UTestReflectedObject>(Package, TEXT("Same"));
	First->IntValue = 123;
	UTestReflectedObject* Second = NewObject<UTestReflectedObject>(Package, TEXT("Same"));
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second, First);
	EXPECT_EQ(Second->IntValue, 7);
	EXPECT_EQ(FindObject<UTestReflectedObject>(Package, TEXT("Same")), Second);
	// Another class under the same name is refused.
	EXPECT_EQ(NewObject<UTestConfigObject>(Package, TEXT("Same")), nullptr);
}

TEST(Object, RenameMovesNameAndOuter)
{
	UPackage* PackageA = MakeTestPackage();
	UPackage* PackageB = MakeTestPackage();
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(PackageA, TEXT("Before"));
	UTestReflectedObject* Blocker = NewObject<UTestReflectedObject>(PackageB, TEXT("Taken"));
	EXPECT_FALSE(Object->Rename(TEXT("Taken"), PackageB, REN_Test));
	EXPECT_TRUE(Object->Rename(TEXT("After"), PackageB, REN_Test));
	EXPECT_EQ(Object->GetFName(), FName(TEXT("Before")));
	ASSERT_TRUE(Object->Rename(TEXT("After"), PackageB));
	EXPECT_EQ(Object->GetOuter(), PackageB);
	EXPECT_EQ(FindObject<UTestReflectedObject>(PackageB, TEXT("After")), Object);
	EXPECT_EQ(FindObject<UTestReflectedObject>(PackageA, TEXT("Before")), nullptr);
	EXPECT_EQ(FindObject<UTestReflectedObject>(PackageB, TEXT("Taken")), Blocker);
}

TEST(Object, IteratorsAndQueriesSeeLiveObjects)
{
	UPackage* Package = MakeTestPackage();
	UTestDerivedObject* Derived = NewObject<UTestDerivedObject>(Package, TEXT("IterDerived"));
	UTestReflectedObject* Base = NewObject<UTestReflectedObject>(Derived, TEXT("IterBase"));
	bool bSawDerived = false;
	bool bSawBase = false;
	for (TObjectIterator<UTestReflectedObject> It; It; ++It)
	{
		bSawDerived |= *It == Derived;
		bSawBase |= *It == Base;
	}
	EXPECT_TRUE(bSawDerived && bSawBase);
	for (TObjectIterator<UTestDerivedObject> It; It; ++It)
	{
		EXPECT_NE(static_cast<UObject*>(*It), static_cast<UObject*>(Base));
	}

	TArray<UObject*> Inner;
	GetObjectsWithOuter(Package, Inner, true);
	EXPECT_EQ(Inner.Num(), 2);
	Inner.Reset();
	GetObjectsWithOuter(Package, Inner, false);
	ASSERT_EQ(Inner.Num(), 1);
	EXPECT_EQ(Inner[0], Derived);

	TArray<UClass*> Derivatives;
	GetDerivedClasses(UTestReflectedObject::StaticClass(), Derivatives);
	EXPECT_TRUE(Derivatives.Contains(UTestDerivedObject::StaticClass()));
	EXPECT_TRUE(Derivatives.Contains(UTestGrandChildObject::StaticClass()));
	EXPECT_FALSE(Derivatives.Contains(UTestReflectedObject::StaticClass()));
	Derivatives.Reset();
	GetDerivedClasses(UTestReflectedObject::StaticClass(), Derivatives, false);
	EXPECT_FALSE(Derivatives.Contains(UTestGrandChildObject::StaticClass()));

	// Subsystem-style discovery: the concrete classes below a base.
	int32 NumClasses = 0;
	for (TObjectIterator<UClass> It; It; ++It)
	{
		if (It->IsChildOf(UTestAbstractObject::StaticClass()) && !It->HasAnyClassFlags(CLASS_Abstract))
		{
			EXPECT_EQ(*It, UTestConcreteObject::StaticClass());
			++NumClasses;
		}
	}
	EXPECT_EQ(NumClasses, 1);
}

TEST(Object, DuplicateCopiesReflectedValues)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* Source = NewObject<UTestReflectedObject>(Package, TEXT("Source"));
	Source->ProductID = TEXT("P-1");
	Source->Numbers = { 1, 2, 3 };
	Source->Pairs.Add(TEXT("k"), TEXT("v"));
	Source->Inner.Count = 9;
	UTestReflectedObject* Copy = DuplicateObject(Source, Package, FName(TEXT("Copy")));
	ASSERT_NE(Copy, nullptr);
	EXPECT_NE(Copy, Source);
	EXPECT_EQ(Copy->GetFName(), FName(TEXT("Copy")));
	EXPECT_EQ(Copy->ProductID, FString(TEXT("P-1")));
	EXPECT_EQ(Copy->Numbers, Source->Numbers);
	ASSERT_NE(Copy->Pairs.Find(TEXT("k")), nullptr);
	EXPECT_EQ(*Copy->Pairs.Find(TEXT("k")), FString(TEXT("v")));
	EXPECT_EQ(Copy->Inner.Count, 9);
}
