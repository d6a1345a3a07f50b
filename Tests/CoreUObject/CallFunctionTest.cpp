// Calls through reflection: ProcessEvent with a parameter block laid out by the function's properties, and calls by name.
#include "CoreUObjectTestSupport.h"
#include "ReflectionTestTypes.h"
#include "UObject/CallFunctionByName.h"
#include "UObject/UnrealType.h"
#include "UObject/Package.h"

#include <functional>
#include <gtest/gtest.h>
#include <new>

TEST(CallFunction, ProcessEventUsesTheParameterLayout)
{
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	Object->ProductID = TEXT("P1");
	UFunction* Function = Object->FindFunction(TEXT("Combine"));
	ASSERT_NE(Function, nullptr);
	EXPECT_EQ(Object->FindFunctionChecked(TEXT("Combine")), Function);

	// The parameter block as a caller builds it: every parameter property initialized at its offset.
	void* Parms = ::operator new(Function->ParmsSize, std::align_val_t(16));
	for (TFieldIterator<FProperty> It(Function); It; ++It)
	{
		It->InitializeValue_InContainer(Parms);
	}
	FindFProperty<FStrProperty>(Function, TEXT("A"))->SetPropertyValue_InContainer(Parms, TEXT("abc"));
	FindFProperty<FBoolProperty>(Function, TEXT("bUpper"))->SetPropertyValue_InContainer(Parms, true);

	Object->ProcessEvent(Function, Parms);

	EXPECT_TRUE(CastField<FBoolProperty>(Function->GetReturnProperty())->GetPropertyValue_InContainer(Parms));
	EXPECT_EQ(FindFProperty<FStrProperty>(Function, TEXT("OutJoined"))->GetPropertyValue_InContainer(Parms), FString(TEXT("P1+ABC")));
	for (TFieldIterator<FProperty> It(Function); It; ++It)
	{
		It->DestroyValue_InContainer(Parms);
	}
	::operator delete(Parms, std::align_val_t(16));
}

TEST(CallFunction, CallByNameWithTextArguments)
{
	UPackage* Package = MakeTestPackage();
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(Package);
	UTestDerivedObject* Derived = NewObject<UTestDerivedObject>(Package);
	struct FCase
	{
		UObject* Target;
		const TCHAR* Function;
		TArray<FString> Arguments;
		FString ExpectedResult;
		TArray<FString> ExpectedOutParams;
		std::function<bool()> ExpectedEffect;
	};
	const FCase Cases[] = {
		{ Object, TEXT("SetProductID"), { TEXT("P1") }, TEXT(""), {}, [Object] { return Object->ProductID == TEXT("P1"); } },
		{ Object, TEXT("Combine"), { TEXT("abc"), TEXT("true") }, TEXT("True"), { TEXT("P1+ABC") }, nullptr },
		{ Object, TEXT("Combine"), { TEXT("Mixed Case, kept"), TEXT("false") }, TEXT("False"), { TEXT("P1+Mixed Case, kept") }, nullptr },
		{ Object, TEXT("Describe"), { TEXT("3") }, TEXT("P1 x3 scale 2.5"), {}, nullptr },
		{ Object, TEXT("Describe"), { TEXT("2"), TEXT("1.5") }, TEXT("P1 x2 scale 1.5"), {}, nullptr },
		{ Object, TEXT("Twice"), { TEXT("21") }, TEXT("42"), {}, nullptr },
		{ Object, TEXT("GetColor"), {}, TEXT("Green"), {}, nullptr },
		{ Object, TEXT("PrivateSetSecret"), { TEXT("5") }, TEXT(""), {}, [Object] { return Object->GetSecret() == 5; } },
		{ Derived, TEXT("VirtualName"), {}, TEXT("derived"), {}, nullptr },
		{ Object, TEXT("AppendNumber"), { TEXT("(1,2)"), TEXT("3") }, TEXT(""), { TEXT("(1,2,3)") }, nullptr },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Function));
		FString Result;
		FString Error;
		TArray<FString> OutParams;
		EXPECT_TRUE(UE::CoreUObject::CallFunctionByName(Case.Target, Case.Function, Case.Arguments, Result, &Error, &OutParams)) << Utf8(Error);
		EXPECT_EQ(Result, Case.ExpectedResult);
		EXPECT_EQ(OutParams, Case.ExpectedOutParams);
		if (Case.ExpectedEffect)
		{
			EXPECT_TRUE(Case.ExpectedEffect());
		}
	}
}

TEST(CallFunction, CallByNameReportsBadCalls)
{
	UTestReflectedObject* Object = NewObject<UTestReflectedObject>(MakeTestPackage());
	struct FCase
	{
		UObject* Target;
		const TCHAR* Function;
		TArray<FString> Arguments;
		const TCHAR* ErrorPart;
	};
	const FCase Cases[] = {
		{ Object, TEXT("NoSuchFunction"), {}, TEXT("no function NoSuchFunction") },
		{ Object, TEXT("Combine"), { TEXT("abc"), TEXT("perhaps") }, TEXT("argument 2 of Combine") },
		{ Object, TEXT("Twice"), { TEXT("1"), TEXT("2") }, TEXT("takes 1 arguments, 2 given") },
		{ Object, TEXT("Twice"), { TEXT("twenty") }, TEXT("cannot read 'twenty' as int32") },
		{ nullptr, TEXT("Twice"), { TEXT("1") }, TEXT("no object") },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Utf8(Case.Function));
		FString Result = TEXT("stale");
		FString Error;
		EXPECT_FALSE(UE::CoreUObject::CallFunctionByName(Case.Target, Case.Function, Case.Arguments, Result, &Error));
		EXPECT_TRUE(Error.Contains(Case.ErrorPart)) << Utf8(Error);
		EXPECT_TRUE(Result.IsEmpty());
	}
}

TEST(CallFunction, BlueprintEventsGoThroughProcessEvent)
{
	UTestEventObject* Object = NewObject<UTestEventObject>(MakeTestPackage());
	// The native event's C++ entry point calls through reflection into its _Implementation.
	EXPECT_EQ(Object->ComputeScore(4), 40);
	FString Result;
	EXPECT_TRUE(UE::CoreUObject::CallFunctionByName(Object, TEXT("ComputeScore"), { TEXT("7") }, Result));
	EXPECT_EQ(Result, FString(TEXT("70")));
	UFunction* Native = Object->FindFunction(TEXT("ComputeScore"));
	ASSERT_NE(Native, nullptr);
	EXPECT_TRUE(Native->HasAllFunctionFlags(FUNC_Native | FUNC_Event | FUNC_BlueprintEvent));

	// An implementable event without an implementation does nothing.
	UFunction* Implementable = Object->FindFunction(TEXT("OnSomethingHappened"));
	ASSERT_NE(Implementable, nullptr);
	EXPECT_FALSE(Implementable->HasAnyFunctionFlags(FUNC_Native));
	Object->OnSomethingHappened(TEXT("nothing"));
	EXPECT_TRUE(UE::CoreUObject::CallFunctionByName(Object, TEXT("OnSomethingHappened"), { TEXT("x") }, Result));
	EXPECT_TRUE(Result.IsEmpty());
}
