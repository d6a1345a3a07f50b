// Reflection data written by HeaderTool: properties (kinds, offsets, flags, metadata), functions, structs, enums, classes.
#include "CoreUObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
	TArray<FString> PropertyNames(const UStruct* Struct, EFieldIteratorFlags::SuperClassFlags Super = EFieldIteratorFlags::ExcludeSuper)
	{
		TArray<FString> Names;
		for (TFieldIterator<FProperty> It(Struct, Super); It; ++It)
		{
			Names.Add(It->GetName());
		}
		return Names;
	}
}

TEST(GeneratedReflection, ClassIsRegisteredInItsScriptPackage)
{
	UClass* Class = UTestReflectedObject::StaticClass();
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(Class->GetName(), FString(TEXT("TestReflectedObject")));
	EXPECT_EQ(Class->GetPathName(), FString(TEXT("/Script/CoreUObjectTestTypes.TestReflectedObject")));
	EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/CoreUObjectTestTypes.TestReflectedObject")), Class);
	EXPECT_EQ(StaticClass<UTestReflectedObject>(), Class);
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Native));
	EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_RequiredAPI));
	EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_EQ(Class->GetPropertiesSize(), static_cast<int32>(sizeof(UTestReflectedObject)));
}

TEST(GeneratedReflection, PropertiesInDeclarationOrderWithKinds)
{
	struct FCase
	{
		const TCHAR* Name;
		FFieldClass* Kind;
		const TCHAR* CppType;
	};
	const FCase Cases[] = {
		{ TEXT("ProductID"), FStrProperty::StaticClass(), TEXT("FString") },
		{ TEXT("IntValue"), FIntProperty::StaticClass(), TEXT("int32") },
		{ TEXT("FloatValue"), FFloatProperty::StaticClass(), TEXT("float") },
		{ TEXT("bFlag"), FBoolProperty::StaticClass(), TEXT("bool") },
		{ TEXT("SmallSigned"), FInt8Property::StaticClass(), TEXT("int8") },
		{ TEXT("MediumSigned"), FInt16Property::StaticClass(), TEXT("int16") },
		{ TEXT("LargeSigned"), FInt64Property::StaticClass(), TEXT("int64") },
		{ TEXT("Byte"), FByteProperty::StaticClass(), TEXT("uint8") },
		{ TEXT("MediumUnsigned"), FUInt16Property::StaticClass(), TEXT("uint16") },
		{ TEXT("UnsignedValue"), FUInt32Property::StaticClass(), TEXT("uint32") },
		{ TEXT("LargeUnsigned"), FUInt64Property::StaticClass(), TEXT("uint64") },
		{ TEXT("DoubleValue"), FDoubleProperty::StaticClass(), TEXT("double") },
		{ TEXT("NameValue"), FNameProperty::StaticClass(), TEXT("FName") },
		{ TEXT("TextValue"), FTextProperty::StaticClass(), TEXT("FText") },
		{ TEXT("Color"), FEnumProperty::StaticClass(), TEXT("ETestColor") },
		{ TEXT("Legacy"), FByteProperty::StaticClass(), TEXT("TEnumAsByte<ETestLegacyKind>") },
		{ TEXT("Inner"), FStructProperty::StaticClass(), TEXT("FTestInner") },
		{ TEXT("Outer"), FStructProperty::StaticClass(), TEXT("FTestOuterStruct") },
		{ TEXT("Numbers"), FArrayProperty::StaticClass(), TEXT("TArray<int32>") },
		{ TEXT("Pairs"), FMapProperty::StaticClass(), TEXT("TMap<FString, FString>") },
		{ TEXT("RawObject"), FObjectProperty::StaticClass(), TEXT("UObject*") },
		{ TEXT("WeakObject"), FWeakObjectProperty::StaticClass(), TEXT("TWeakObjectPtr<UObject>") },
		{ TEXT("SubClass"), FClassProperty::StaticClass(), TEXT("TSubclassOf<UTestReflectedObject>") },
		{ TEXT("AnyClass"), FClassProperty::StaticClass(), TEXT("UClass*") },
		{ TEXT("OnValueChanged"), FMulticastInlineDelegateProperty::StaticClass(), nullptr },
		{ TEXT("OnSingle"), FDelegateProperty::StaticClass(), nullptr },
		{ TEXT("ProtectedValue"), FIntProperty::StaticClass(), TEXT("int32") },
		{ TEXT("Secret"), FIntProperty::StaticClass(), TEXT("int32") },
		{ TEXT("HiddenList"), FArrayProperty::StaticClass(), TEXT("TArray<FString>") },
	};
	const TArray<FString> Names = PropertyNames(UTestReflectedObject::StaticClass());
	ASSERT_EQ(Names.Num(), static_cast<int32>(UE_ARRAY_COUNT(Cases)));
	for (int32 Index = 0; Index < Names.Num(); ++Index)
	{
		const FCase& Case = Cases[Index];
		SCOPED_TRACE(Utf8(Case.Name));
		EXPECT_EQ(Names[Index], FString(Case.Name));
		FProperty* Property = FindFProperty<FProperty>(UTestReflectedObject::StaticClass(), FString(Case.Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->GetClass(), Case.Kind);
		if (Case.CppType)
		{
			EXPECT_EQ(Property->GetCPPType(), FString(Case.CppType));
		}
		EXPECT_EQ(Property->GetOwnerClass(), UTestReflectedObject::StaticClass());
	}
}

TEST(GeneratedReflection, OffsetsAddressTheMembers)
{
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	ASSERT_NE(Object, nullptr);
	struct FCase
	{
		const TCHAR* Name;
		const void* Member;
	};
	const FCase Cases[] = {
		{ TEXT("ProductID"), &Object->ProductID },
		{ TEXT("IntValue"), &Object->IntValue },
		{ TEXT("bFlag"), &Object->bFlag },
		{ TEXT("LargeUnsigned"), &Object->LargeUnsigned },
		{ TEXT("Inner"), &Object->Inner },
		{ TEXT("Pairs"), &Object->Pairs },
		{ TEXT("OnValueChanged"), &Object->OnValueChanged },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Name));
		FProperty* Property = FindFProperty<FProperty>(Object->GetClass(), FString(Case.Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_EQ(Property->ContainerPtrToValuePtr<void>(Object), Case.Member);
	}
	// Private members are described too: write through reflection, read through the class's accessor.
	FIntProperty* Secret = FindFProperty<FIntProperty>(Object->GetClass(), TEXT("Secret"));
	ASSERT_NE(Secret, nullptr);
	EXPECT_EQ(Secret->GetPropertyValue_InContainer(Object), 42);
	Secret->SetPropertyValue_InContainer(Object, 1234);
	EXPECT_EQ(Object->GetSecret(), 1234);
	FArrayProperty* Hidden = FindFProperty<FArrayProperty>(Object->GetClass(), TEXT("HiddenList"));
	ASSERT_NE(Hidden, nullptr);
	FScriptArrayHelper Helper(Hidden, Hidden->ContainerPtrToValuePtr<void>(Object));
	const int32 Index = Helper.AddValue();
	*reinterpret_cast<FString*>(Helper.GetRawPtr(Index)) = TEXT("added by reflection");
	ASSERT_EQ(Object->GetHiddenList().Num(), 1);
	EXPECT_EQ(Object->GetHiddenList()[0], FString(TEXT("added by reflection")));
}

TEST(GeneratedReflection, SpecifiersBecomeFlags)
{
	struct FCase
	{
		const TCHAR* Name;
		EPropertyFlags Expected;
		EPropertyFlags Absent;
	};
	const FCase Cases[] = {
		{ TEXT("ProductID"), CPF_Edit | CPF_EditConst | CPF_NativeAccessSpecifierPublic, CPF_BlueprintVisible | CPF_Config },
		{ TEXT("IntValue"), CPF_Edit | CPF_BlueprintVisible, CPF_EditConst | CPF_BlueprintReadOnly },
		{ TEXT("FloatValue"), CPF_Edit | CPF_DisableEditOnInstance | CPF_BlueprintVisible | CPF_BlueprintReadOnly, CPF_EditConst },
		{ TEXT("bFlag"), CPF_Transient, CPF_Edit },
		{ TEXT("RawObject"), CPF_None, CPF_UObjectWrapper },
		{ TEXT("SubClass"), CPF_UObjectWrapper, CPF_None },
		{ TEXT("OnValueChanged"), CPF_BlueprintAssignable, CPF_None },
		{ TEXT("ProtectedValue"), CPF_Protected | CPF_NativeAccessSpecifierProtected, CPF_NativeAccessSpecifierPublic },
		{ TEXT("Secret"), CPF_NativeAccessSpecifierPrivate, CPF_NativeAccessSpecifierPublic | CPF_Protected },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Name));
		FProperty* Property = FindFProperty<FProperty>(UTestReflectedObject::StaticClass(), FString(Case.Name));
		ASSERT_NE(Property, nullptr);
		EXPECT_TRUE(Property->HasAllPropertyFlags(Case.Expected));
		EXPECT_FALSE(Property->HasAnyPropertyFlags(Case.Absent));
	}
	FProperty* Config = FindFProperty<FProperty>(UTestConfigObject::StaticClass(), TEXT("CookieJar"));
	ASSERT_NE(Config, nullptr);
	EXPECT_TRUE(Config->HasAnyPropertyFlags(CPF_Config));
}

TEST(GeneratedReflection, CommentsAndMetaBecomeMetadata)
{
	UClass* Class = UTestReflectedObject::StaticClass();
	struct FCase
	{
		const TCHAR* Property;
		const TCHAR* Key;
		const TCHAR* Value;
	};
	const FCase Cases[] = {
		{ TEXT("ProductID"), TEXT("ToolTip"), TEXT("Identifier of the product") },
		{ TEXT("ProductID"), TEXT("Category"), TEXT("Z9VELTA") },
		{ TEXT("IntValue"), TEXT("Category"), TEXT("Numbers") },
		{ TEXT("IntValue"), TEXT("ClampMin"), TEXT("0") },
		{ TEXT("IntValue"), TEXT("UIMin"), TEXT("") },
		{ TEXT("Secret"), TEXT("AllowPrivateAccess"), TEXT("true") },
		{ TEXT("ProductID"), TEXT("ModuleRelativePath"), TEXT("Public/ReflectionTestTypes.h") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(FString(Case.Property) + TEXT(".") + Case.Key));
		FProperty* Property = FindFProperty<FProperty>(Class, Case.Property);
		ASSERT_NE(Property, nullptr);
		EXPECT_TRUE(Property->HasMetaData(Case.Key));
		EXPECT_EQ(Property->GetMetaData(Case.Key), FString(Case.Value));
	}
	EXPECT_FALSE(FindFProperty<FProperty>(Class, TEXT("IntValue"))->HasMetaData(TEXT("ToolTip")));
	EXPECT_EQ(Class->GetMetaData(TEXT("ToolTip")), FString(TEXT("An object with reflected properties of every kind.\nSecond line of the class comment.")));
	EXPECT_EQ(Class->GetMetaData(TEXT("DisplayName")), FString(TEXT("Reflected Test Object")));
	EXPECT_EQ(Class->GetMetaData(TEXT("BlueprintType")), FString(TEXT("true")));
	EXPECT_EQ(Class->GetMetaData(TEXT("IncludePath")), FString(TEXT("ReflectionTestTypes.h")));
	EXPECT_EQ(UTestConfigObject::StaticClass()->FindPropertyByName(TEXT("CookieJar"))->GetMetaData(TEXT("ToolTip")), FString(TEXT("A list of cookies to remember")));
	EXPECT_EQ(FTestInner::StaticStruct()->GetMetaData(TEXT("ToolTip")), FString(TEXT("A small struct with defaults")));
}

TEST(GeneratedReflection, ContainerPropertiesDescribeTheirElements)
{
	UScriptStruct* Struct = FTestOuterStruct::StaticStruct();
	FArrayProperty* Items = FindFProperty<FArrayProperty>(Struct, TEXT("Items"));
	ASSERT_NE(Items, nullptr);
	FStructProperty* ItemStruct = CastField<FStructProperty>(Items->Inner);
	ASSERT_NE(ItemStruct, nullptr);
	EXPECT_EQ(ItemStruct->Struct, FTestInner::StaticStruct());

	FMapProperty* Groups = FindFProperty<FMapProperty>(Struct, TEXT("Groups"));
	ASSERT_NE(Groups, nullptr);
	EXPECT_NE(CastField<FStrProperty>(Groups->KeyProp), nullptr);
	FArrayProperty* GroupValues = CastField<FArrayProperty>(Groups->ValueProp);
	ASSERT_NE(GroupValues, nullptr);
	EXPECT_NE(CastField<FStrProperty>(GroupValues->Inner), nullptr);
	EXPECT_EQ(Groups->GetCPPType(), FString(TEXT("TMap<FString, TArray<FString>>")));

	FSetProperty* Tags = FindFProperty<FSetProperty>(Struct, TEXT("Tags"));
	ASSERT_NE(Tags, nullptr);
	EXPECT_NE(CastField<FNameProperty>(Tags->ElementProp), nullptr);

	FEnumProperty* Color = FindFProperty<FEnumProperty>(Struct, TEXT("Color"));
	ASSERT_NE(Color, nullptr);
	EXPECT_EQ(Color->GetEnum(), StaticEnum<ETestColor>());
	EXPECT_NE(CastField<FByteProperty>(Color->GetUnderlyingProperty()), nullptr);
	EXPECT_EQ(Color->ElementSize, 1);

	FByteProperty* Legacy = FindFProperty<FByteProperty>(Struct, TEXT("Legacy"));
	ASSERT_NE(Legacy, nullptr);
	EXPECT_EQ(Legacy->Enum, StaticEnum<ETestLegacyKind>());
}

TEST(GeneratedReflection, StructsKnowSizeSuperAndDefaults)
{
	UScriptStruct* Inner = FTestInner::StaticStruct();
	UScriptStruct* Derived = FTestDerivedInner::StaticStruct();
	EXPECT_EQ(Inner->GetName(), FString(TEXT("TestInner")));
	EXPECT_EQ(Inner->GetPathName(), FString(TEXT("/Script/CoreUObjectTestTypes.TestInner")));
	EXPECT_EQ(Inner->GetStructureSize(), static_cast<int32>(sizeof(FTestInner)));
	EXPECT_EQ(Derived->GetSuperStruct(), Inner);
	EXPECT_TRUE(Derived->IsChildOf(Inner));
	EXPECT_EQ(PropertyNames(Derived, EFieldIteratorFlags::IncludeSuper), (TArray<FString>{ TEXT("bExtra"), TEXT("Count"), TEXT("Label"), TEXT("Ref") }));
	EXPECT_EQ(StaticStruct<FTestInner>(), Inner);

	// A value made through reflection holds the C++ defaults.
	TArray<uint8> Memory;
	Memory.SetNum(Inner->GetStructureSize() + 16);
	void* Value = Memory.GetData() + (16 - reinterpret_cast<UPTRINT>(Memory.GetData()) % 16) % 16;
	Inner->InitializeStruct(Value);
	EXPECT_EQ(static_cast<FTestInner*>(Value)->Count, 3);
	EXPECT_EQ(static_cast<FTestInner*>(Value)->Label, FString(TEXT("inner")));
	Inner->DestroyStruct(Value);
}

TEST(GeneratedReflection, EnumNamesValuesAndMetadata)
{
	UEnum* Enum = StaticEnum<ETestColor>();
	ASSERT_NE(Enum, nullptr);
	EXPECT_EQ(Enum->GetName(), FString(TEXT("ETestColor")));
	EXPECT_EQ(Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
	struct FCase
	{
		ETestColor Value;
		const TCHAR* FullName;
		const TCHAR* ShortName;
		const TCHAR* DisplayName;
	};
	const FCase Cases[] = {
		{ ETestColor::Red, TEXT("ETestColor::Red"), TEXT("Red"), TEXT("Bright Red") },
		{ ETestColor::Green, TEXT("ETestColor::Green"), TEXT("Green"), TEXT("Green") },
		{ ETestColor::Blue, TEXT("ETestColor::Blue"), TEXT("Blue"), TEXT("Blue") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.ShortName));
		const int64 Value = static_cast<int64>(Case.Value);
		EXPECT_EQ(Enum->GetNameByValue(Value).ToString(), FString(Case.FullName));
		EXPECT_EQ(Enum->GetNameStringByValue(Value), FString(Case.ShortName));
		EXPECT_EQ(Enum->GetValueByName(FName(Case.FullName)), Value);
		EXPECT_EQ(Enum->GetValueByNameString(Case.ShortName), Value);
		EXPECT_EQ(Enum->GetDisplayNameTextByValue(Value).ToString(), FString(Case.DisplayName));
		EXPECT_EQ(UEnum::GetValueAsString(Case.Value), FString(Case.FullName));
	}
	EXPECT_EQ(Enum->GetValueByNameString(TEXT("Purple")), INDEX_NONE);
	// The entries plus the generated _MAX entry, one above the largest value.
	EXPECT_EQ(Enum->NumEnums(), 4);
	EXPECT_EQ(Enum->GetNameByIndex(3).ToString(), FString(TEXT("ETestColor::ETestColor_MAX")));
	EXPECT_EQ(Enum->GetValueByIndex(3), 7);
	EXPECT_EQ(Enum->GetMetaData(TEXT("ToolTip"), 1), FString(TEXT("The colour of grass")));
	EXPECT_EQ(Enum->GetMetaData(TEXT("ToolTip")), FString(TEXT("Colours used by the tests")));

	UEnum* Legacy = StaticEnum<ETestLegacyKind>();
	ASSERT_NE(Legacy, nullptr);
	EXPECT_EQ(Legacy->GetCppForm(), UEnum::ECppForm::Regular);
	EXPECT_EQ(Legacy->GetNameByValue(LegacySecond).ToString(), FString(TEXT("LegacySecond")));
	EXPECT_EQ(Legacy->GetDisplayNameTextByValue(LegacyFirst).ToString(), FString(TEXT("First Kind")));
	EXPECT_EQ(Legacy->GetNameByIndex(Legacy->NumEnums() - 1).ToString(), FString(TEXT("ETestLegacyKind_MAX")));
}

TEST(GeneratedReflection, FunctionsDescribeParametersAndFlags)
{
	UClass* Class = UTestReflectedObject::StaticClass();
	struct FCase
	{
		const TCHAR* Name;
		EFunctionFlags Expected;
		EFunctionFlags Absent;
		int32 NumParms;
	};
	const FCase Cases[] = {
		{ TEXT("Combine"), FUNC_Native | FUNC_Final | FUNC_Public | FUNC_BlueprintCallable | FUNC_HasOutParms, FUNC_Static | FUNC_Const, 4 },
		{ TEXT("Describe"), FUNC_Native | FUNC_Const | FUNC_HasDefaults, FUNC_BlueprintCallable, 3 },
		{ TEXT("Twice"), FUNC_Native | FUNC_Static, FUNC_Const, 2 },
		{ TEXT("SetProductID"), FUNC_Native | FUNC_Public, FUNC_HasOutParms, 1 },
		{ TEXT("GetColor"), FUNC_BlueprintCallable | FUNC_BlueprintPure | FUNC_Const, FUNC_Static, 1 },
		{ TEXT("PrivateSetSecret"), FUNC_Native | FUNC_Private, FUNC_Public, 1 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Name));
		UFunction* Function = Class->FindFunctionByName(FName(Case.Name));
		ASSERT_NE(Function, nullptr);
		EXPECT_EQ(Function->GetOuter(), Class);
		EXPECT_TRUE(Function->HasAllFunctionFlags(Case.Expected));
		EXPECT_FALSE(Function->HasAnyFunctionFlags(Case.Absent));
		EXPECT_EQ(Function->NumParms, Case.NumParms);
	}
	UFunction* Combine = Class->FindFunctionByName(TEXT("Combine"));
	EXPECT_EQ(PropertyNames(Combine), (TArray<FString>{ TEXT("A"), TEXT("bUpper"), TEXT("OutJoined"), TEXT("ReturnValue") }));
	EXPECT_TRUE(FindFProperty<FProperty>(Combine, TEXT("A"))->HasAllPropertyFlags(CPF_Parm | CPF_ConstParm));
	EXPECT_FALSE(FindFProperty<FProperty>(Combine, TEXT("A"))->HasAnyPropertyFlags(CPF_OutParm));
	EXPECT_TRUE(FindFProperty<FProperty>(Combine, TEXT("OutJoined"))->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReferenceParm));
	EXPECT_TRUE(FindFProperty<FProperty>(Combine, TEXT("ReturnValue"))->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ReturnParm));
	EXPECT_EQ(Combine->GetReturnProperty(), FindFProperty<FProperty>(Combine, TEXT("ReturnValue")));
	EXPECT_EQ(Combine->GetMetaData(TEXT("ToolTip")), FString(TEXT("Joins the inputs; returns true when bUpper was set")));
	EXPECT_EQ(Combine->GetMetaData(TEXT("Category")), FString(TEXT("Calls")));
	EXPECT_EQ(Class->FindFunctionByName(TEXT("Describe"))->GetMetaData(TEXT("CPP_Default_Scale")), FString(TEXT("2.5f")));

	// Functions of super classes are found through subclasses.
	EXPECT_EQ(UTestDerivedObject::StaticClass()->FindFunctionByName(TEXT("Combine")), Combine);
	EXPECT_EQ(UTestDerivedObject::StaticClass()->FindFunctionByName(TEXT("Combine"), EIncludeSuperFlag::ExcludeSuper), nullptr);
	int32 NumFunctions = 0;
	for (TFieldIterator<UFunction> It(Class); It; ++It)
	{
		++NumFunctions;
	}
	EXPECT_EQ(NumFunctions, 8);
}

TEST(GeneratedReflection, ClassFlagsConfigAndInheritance)
{
	UClass* Derived = UTestDerivedObject::StaticClass();
	UClass* GrandChild = UTestGrandChildObject::StaticClass();
	EXPECT_TRUE(Derived->HasAllClassFlags(CLASS_EditInlineNew | CLASS_DefaultToInstanced));
	// EditInlineNew and DefaultToInstanced pass on to subclasses.
	EXPECT_TRUE(GrandChild->HasAllClassFlags(CLASS_EditInlineNew | CLASS_DefaultToInstanced));
	EXPECT_FALSE(UTestReflectedObject::StaticClass()->HasAnyClassFlags(CLASS_EditInlineNew));
	EXPECT_TRUE(UTestAbstractObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(UTestConcreteObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract));

	UClass* Config = UTestConfigObject::StaticClass();
	EXPECT_TRUE(Config->HasAnyClassFlags(CLASS_Config));
	EXPECT_EQ(Config->ClassConfigName, FName(TEXT("Editor")));
	EXPECT_EQ(PropertyNames(GrandChild, EFieldIteratorFlags::IncludeSuper)[0], FString(TEXT("GrandChildNote")));
	EXPECT_NE(FindFProperty<FProperty>(GrandChild, TEXT("ProductID")), nullptr);
}
