// The engine's text form of property values: export, import, round trips, lenient input and rejected input.
#include "CoreUObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "UObject/UnrealType.h"
#include "UObject/Package.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
	FString ExportValue(UObject* Object, const TCHAR* PropertyName)
	{
		FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), PropertyName);
		check(Property);
		FString Text;
		Property->ExportTextItem_InContainer(Text, Object, nullptr, Object, PPF_None);
		return Text;
	}

	// Imports into the property; returns what is left of the text, or null when it was rejected.
	const TCHAR* ImportValue(UObject* Object, const TCHAR* PropertyName, const TCHAR* Text)
	{
		FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), PropertyName);
		check(Property);
		return Property->ImportText_InContainer(Text, Object, Object, PPF_None);
	}
}

TEST(PropertyText, ExportsTheEngineTextFormAndReadsItBack)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* Target = NewObject<UTestReflectedObject>(Package, TEXT("Target"));
	struct FCase
	{
		const TCHAR* Property;
		std::function<void(UTestReflectedObject&)> Set;
		FString Expected;
	};
	const FCase Cases[] = {
		{ TEXT("ProductID"), [](UTestReflectedObject& O) { O.ProductID = TEXT("Say \"hi\", then (leave)"); }, TEXT("Say \"hi\", then (leave)") },
		{ TEXT("IntValue"), [](UTestReflectedObject& O) { O.IntValue = -42; }, TEXT("-42") },
		{ TEXT("FloatValue"), [](UTestReflectedObject& O) { O.FloatValue = 0.25f; }, TEXT("0.250000") },
		{ TEXT("bFlag"), [](UTestReflectedObject& O) { O.bFlag = true; }, TEXT("True") },
		{ TEXT("SmallSigned"), [](UTestReflectedObject& O) { O.SmallSigned = -128; }, TEXT("-128") },
		{ TEXT("LargeSigned"), [](UTestReflectedObject& O) { O.LargeSigned = -9000000000000000000ll; }, TEXT("-9000000000000000000") },
		{ TEXT("LargeUnsigned"), [](UTestReflectedObject& O) { O.LargeUnsigned = 18000000000000000001ull; }, TEXT("18000000000000000001") },
		{ TEXT("DoubleValue"), [](UTestReflectedObject& O) { O.DoubleValue = 1.5; }, TEXT("1.500000") },
		{ TEXT("NameValue"), [](UTestReflectedObject& O) { O.NameValue = FName(TEXT("Chair_01")); }, TEXT("Chair_01") },
		{ TEXT("TextValue"), [](UTestReflectedObject& O) { O.TextValue = FText::AsCultureInvariant(TEXT("Plain \"text\"")); }, TEXT("INVTEXT(\"Plain \\\"text\\\"\")") },
		{ TEXT("Color"), [](UTestReflectedObject& O) { O.Color = ETestColor::Blue; }, TEXT("Blue") },
		{ TEXT("Legacy"), [](UTestReflectedObject& O) { O.Legacy = LegacyFirst; }, TEXT("LegacyFirst") },
		{ TEXT("Inner"), [](UTestReflectedObject& O) { O.Inner.Count = 4; O.Inner.Label = TEXT("a,b"); }, TEXT("(Count=4,Label=\"a,b\",Ref=None)") },
		{ TEXT("Numbers"), [](UTestReflectedObject& O) { O.Numbers = { 1, -2, 3 }; }, TEXT("(1,-2,3)") },
		{ TEXT("Numbers"), [](UTestReflectedObject& O) { O.Numbers.Empty(); }, TEXT("()") },
		{ TEXT("Pairs"), [](UTestReflectedObject& O) { O.Pairs.Empty(); O.Pairs.Add(TEXT("sid"), TEXT("a b")); O.Pairs.Add(TEXT("q"), TEXT("x\\y\"z")); }, TEXT("((\"sid\", \"a b\"),(\"q\", \"x\\\\y\\\"z\"))") },
		{ TEXT("RawObject"), [Package](UTestReflectedObject& O) { O.RawObject = Package; }, TEXT("/Script/CoreUObject.Package'") + Package->GetPathName() + TEXT("'") },
		{ TEXT("RawObject"), [](UTestReflectedObject& O) { O.RawObject = nullptr; }, TEXT("None") },
		{ TEXT("SubClass"), [](UTestReflectedObject& O) { O.SubClass = UTestDerivedObject::StaticClass(); }, TEXT("/Script/CoreUObject.Class'/Script/CoreUObjectTestTypes.TestDerivedObject'") },
		{ TEXT("Outer"),
			[](UTestReflectedObject& O)
			{
				FTestInner Item;
				Item.Count = 1;
				Item.Label = TEXT("one");
				O.Outer.Items = { Item };
				O.Outer.Groups.Add(TEXT("g"), { TEXT("x"), TEXT("y") });
				O.Outer.Tags.Add(FName(TEXT("Tagged")));
				O.Outer.Color = ETestColor::Green;
				O.Outer.Legacy = LegacySecond;
				O.Outer.Caption = FText::AsLocalizable_Advanced(TEXT("Ns"), TEXT("Key"), TEXT("Source"));
				O.Outer.Precise = 0.125;
			},
			TEXT("(Items=((Count=1,Label=\"one\",Ref=None)),Groups=((\"g\", (\"x\",\"y\"))),Tags=(\"Tagged\"),Color=Green,Legacy=LegacySecond,"
				 "Caption=NSLOCTEXT(\"Ns\", \"Key\", \"Source\"),Precise=0.125000)") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" = ") + Case.Expected));
		UTestReflectedObject* Source = NewObject<UTestReflectedObject>(Package);
		Case.Set(*Source);
		const FString Text = ExportValue(Source, Case.Property);
		EXPECT_EQ(Text, Case.Expected);

		// Reading the text back gives an identical value.
		const TCHAR* Rest = ImportValue(Target, Case.Property, *Text);
		ASSERT_NE(Rest, nullptr);
		EXPECT_EQ(*Rest, 0);
		FProperty* Property = FindFProperty<FProperty>(Target->GetClass(), Case.Property);
		EXPECT_TRUE(Property->Identical_InContainer(Source, Target));
	}
}

TEST(PropertyText, ImportAcceptsTheEngineAlternatives)
{
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Text;
		std::function<bool(const UTestReflectedObject&)> Check;
	};
	const FCase Cases[] = {
		{ TEXT("bFlag"), TEXT("true"), [](const UTestReflectedObject& O) { return O.bFlag; } },
		{ TEXT("bFlag"), TEXT("No"), [](const UTestReflectedObject& O) { return !O.bFlag; } },
		{ TEXT("bFlag"), TEXT("1"), [](const UTestReflectedObject& O) { return O.bFlag; } },
		{ TEXT("IntValue"), TEXT("  17 "), [](const UTestReflectedObject& O) { return O.IntValue == 17; } },
		{ TEXT("IntValue"), TEXT("3.000000"), [](const UTestReflectedObject& O) { return O.IntValue == 3; } },
		{ TEXT("IntValue"), TEXT("0x1F"), [](const UTestReflectedObject& O) { return O.IntValue == 31; } },
		{ TEXT("FloatValue"), TEXT("2.5f"), [](const UTestReflectedObject& O) { return O.FloatValue == 2.5f; } },
		{ TEXT("DoubleValue"), TEXT("-1e3"), [](const UTestReflectedObject& O) { return O.DoubleValue == -1000.0; } },
		{ TEXT("Color"), TEXT("ETestColor::Blue"), [](const UTestReflectedObject& O) { return O.Color == ETestColor::Blue; } },
		{ TEXT("Color"), TEXT("green"), [](const UTestReflectedObject& O) { return O.Color == ETestColor::Green; } },
		{ TEXT("Color"), TEXT("5"), [](const UTestReflectedObject& O) { return O.Color == ETestColor::Green; } },
		{ TEXT("Legacy"), TEXT("LegacySecond"), [](const UTestReflectedObject& O) { return O.Legacy == LegacySecond; } },
		{ TEXT("NameValue"), TEXT("None"), [](const UTestReflectedObject& O) { return O.NameValue.IsNone(); } },
		{ TEXT("TextValue"), TEXT("NSLOCTEXT(\"A\", \"B\", \"Shown\")"), [](const UTestReflectedObject& O) { return O.TextValue.ToString() == TEXT("Shown") && O.TextValue.GetKey() == TEXT("B"); } },
		{ TEXT("TextValue"), TEXT("raw words"), [](const UTestReflectedObject& O) { return O.TextValue.ToString() == TEXT("raw words"); } },
		{ TEXT("Numbers"), TEXT(" ( 4 , 5 ) "), [](const UTestReflectedObject& O) { return O.Numbers == TArray<int32>{ 4, 5 }; } },
		{ TEXT("Pairs"), TEXT("((a, unquoted value),(\"b\",\"c\"))"),
			[](const UTestReflectedObject& O) { return O.Pairs.Num() == 2 && *O.Pairs.Find(TEXT("a")) == TEXT("unquoted value") && *O.Pairs.Find(TEXT("b")) == TEXT("c"); } },
		// Unknown members of a struct are skipped; the others are read.
		{ TEXT("Inner"), TEXT("( Label = \"x\" , Unknown=(1,2), Count=8 )"), [](const UTestReflectedObject& O) { return O.Inner.Count == 8 && O.Inner.Label == TEXT("x"); } },
		{ TEXT("SubClass"), TEXT("/Script/CoreUObjectTestTypes.TestGrandChildObject"), [](const UTestReflectedObject& O) { return O.SubClass.Get() == UTestGrandChildObject::StaticClass(); } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" <- ") + Case.Text));
		EXPECT_NE(ImportValue(Object, Case.Property, Case.Text), nullptr);
		EXPECT_TRUE(Case.Check(*Object));
	}
}

TEST(PropertyText, IntegersPastTheirRangeReadAsTheEngineReadsThem)
{
	// Signed and narrower types read through Atoi64 (clamped to the 64-bit range, then narrowed), 64-bit unsigned
	// through Strtoui64 (the largest value past the range, a minus sign wraps around).
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Text;
		std::function<bool(const UTestReflectedObject&)> Check;
	};
	const FCase Cases[] = {
		{ TEXT("LargeSigned"), TEXT("-9223372036854775808"), [](const UTestReflectedObject& O) { return O.LargeSigned == MIN_int64; } },
		{ TEXT("LargeSigned"), TEXT("-9223372036854775809"), [](const UTestReflectedObject& O) { return O.LargeSigned == MIN_int64; } },
		{ TEXT("LargeSigned"), TEXT("-99999999999999999999999"), [](const UTestReflectedObject& O) { return O.LargeSigned == MIN_int64; } },
		{ TEXT("LargeSigned"), TEXT("9223372036854775807"), [](const UTestReflectedObject& O) { return O.LargeSigned == MAX_int64; } },
		{ TEXT("LargeSigned"), TEXT("9223372036854775808"), [](const UTestReflectedObject& O) { return O.LargeSigned == MAX_int64; } },
		{ TEXT("LargeSigned"), TEXT("18446744073709551616"), [](const UTestReflectedObject& O) { return O.LargeSigned == MAX_int64; } },
		{ TEXT("LargeUnsigned"), TEXT("18446744073709551615"), [](const UTestReflectedObject& O) { return O.LargeUnsigned == MAX_uint64; } },
		{ TEXT("LargeUnsigned"), TEXT("18446744073709551616"), [](const UTestReflectedObject& O) { return O.LargeUnsigned == MAX_uint64; } },
		{ TEXT("LargeUnsigned"), TEXT("-1"), [](const UTestReflectedObject& O) { return O.LargeUnsigned == MAX_uint64; } },
		{ TEXT("LargeUnsigned"), TEXT("-9223372036854775808"), [](const UTestReflectedObject& O) { return O.LargeUnsigned == 9223372036854775808ull; } },
		{ TEXT("UnsignedValue"), TEXT("4294967295"), [](const UTestReflectedObject& O) { return O.UnsignedValue == MAX_uint32; } },
		{ TEXT("UnsignedValue"), TEXT("-1"), [](const UTestReflectedObject& O) { return O.UnsignedValue == MAX_uint32; } },
		{ TEXT("SmallSigned"), TEXT("-9223372036854775808"), [](const UTestReflectedObject& O) { return O.SmallSigned == 0; } },
		{ TEXT("Byte"), TEXT("99999999999999999999"), [](const UTestReflectedObject& O) { return O.Byte == 0xFF; } },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" <- ") + Case.Text));
		EXPECT_NE(ImportValue(Object, Case.Property, Case.Text), nullptr);
		EXPECT_TRUE(Case.Check(*Object));
	}
}

TEST(PropertyText, ImportRejectsMalformedValues)
{
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Text;
	};
	const FCase Cases[] = {
		{ TEXT("IntValue"), TEXT("abc") },
		{ TEXT("FloatValue"), TEXT("") },
		{ TEXT("bFlag"), TEXT("maybe") },
		{ TEXT("Color"), TEXT("Purple") },
		{ TEXT("Legacy"), TEXT("LegacyThird") },
		{ TEXT("Numbers"), TEXT("1,2") },
		{ TEXT("Numbers"), TEXT("(1,x)") },
		{ TEXT("Inner"), TEXT("Count=1") },
		{ TEXT("Pairs"), TEXT("((\"a\", \"b\")") },
		{ TEXT("Pairs"), TEXT("((\"a\" \"b\"))") },
		{ TEXT("TextValue"), TEXT("NSLOCTEXT(\"only two\", \"args\")") },
		// A class that is not a subclass of the property's base class.
		{ TEXT("SubClass"), TEXT("/Script/CoreUObjectTestTypes.TestConfigObject") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(" <- ") + Case.Text));
		EXPECT_EQ(ImportValue(Object, Case.Property, Case.Text), nullptr);
	}
}

TEST(PropertyText, CopyAndIdenticalFollowTheValues)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* A = NewObject<UTestReflectedObject>(Package);
	UTestReflectedObject* B = NewObject<UTestReflectedObject>(Package);
	A->Outer.Groups.Add(TEXT("k"), { TEXT("v") });
	A->ProductID = TEXT("Case");
	B->ProductID = TEXT("case");
	for (const TCHAR* Name : { TEXT("Outer"), TEXT("ProductID") })
	{
		SCOPED_TRACE(Utf8(Name));
		FProperty* Property = FindFProperty<FProperty>(A->GetClass(), Name);
		// Strings compare with case, as the engine's string properties do.
		EXPECT_FALSE(Property->Identical_InContainer(A, B));
		Property->CopyCompleteValue_InContainer(B, A);
		EXPECT_TRUE(Property->Identical_InContainer(A, B));
	}
	EXPECT_EQ(B->Outer.Groups.Find(TEXT("k"))->Num(), 1);

	// A null second value stands for the default value.
	FProperty* Numbers = FindFProperty<FProperty>(A->GetClass(), TEXT("Numbers"));
	EXPECT_TRUE(Numbers->Identical(Numbers->ContainerPtrToValuePtr<void>(A), nullptr));
	A->Numbers.Add(1);
	EXPECT_FALSE(Numbers->Identical(Numbers->ContainerPtrToValuePtr<void>(A), nullptr));
}

TEST(PropertyText, EngineStructsUseTheEngineTextForms)
{
	UScriptStruct* Struct = FTestEngineTypes::StaticStruct();
	struct FCase
	{
		const TCHAR* Property;
		UScriptStruct* ExpectedStruct;
		FString Expected;
	};
	FTestEngineTypes Value;
	Value.Id = FGuid(0x01234567u, 0x89ABCDEFu, 0x0u, 0xFEDCBA98u);
	Value.When = FDateTime(2024, 1, 31, 12, 30, 5);
	Value.Path = { FVector(0.0, 0.5, -1.0) };
	const FCase Cases[] = {
		{ TEXT("Location"), TBaseStructure<FVector>::Get(), TEXT("(X=1.000000,Y=2.000000,Z=3.000000)") },
		{ TEXT("Rotation"), TBaseStructure<FRotator>::Get(), TEXT("(Pitch=0.000000,Yaw=0.000000,Roll=0.000000)") },
		{ TEXT("Tint"), TBaseStructure<FLinearColor>::Get(), TEXT("(R=0.500000,G=0.250000,B=1.000000,A=1.000000)") },
		{ TEXT("Color"), TBaseStructure<FColor>::Get(), TEXT("(B=0,G=128,R=255,A=255)") },
		{ TEXT("Id"), TBaseStructure<FGuid>::Get(), TEXT("0123456789ABCDEF00000000FEDCBA98") },
		{ TEXT("When"), TBaseStructure<FDateTime>::Get(), TEXT("2024.01.31-12.30.05") },
		{ TEXT("Path"), nullptr, TEXT("((X=0.000000,Y=0.500000,Z=-1.000000))") },
	};
	FTestEngineTypes Copy;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Property));
		FProperty* Property = FindFProperty<FProperty>(Struct, Case.Property);
		ASSERT_NE(Property, nullptr);
		if (Case.ExpectedStruct)
		{
			FStructProperty* StructProperty = CastField<FStructProperty>(Property);
			ASSERT_NE(StructProperty, nullptr);
			EXPECT_EQ(StructProperty->Struct, Case.ExpectedStruct);
			EXPECT_EQ(StructProperty->Struct->GetOuter()->GetName(), FString(TEXT("/Script/CoreUObject")));
		}
		FString Text;
		Property->ExportTextItem_InContainer(Text, &Value, nullptr, nullptr, PPF_None);
		EXPECT_EQ(Text, Case.Expected);
		ASSERT_NE(Property->ImportText_InContainer(*Text, &Copy, nullptr, PPF_None), nullptr);
		EXPECT_TRUE(Property->Identical_InContainer(&Value, &Copy));
	}
	EXPECT_EQ(Copy.Id, Value.Id);
	EXPECT_EQ(Copy.When, Value.When);
}
