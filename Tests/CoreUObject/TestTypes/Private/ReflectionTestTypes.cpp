// Function bodies and constructors of the reflected test types.
#include "ReflectionTestTypes.h"

#include "Modules/ModuleManager.h"

int32 UTestGCHolder::LiveCount = 0;
int32 UTestGCHolder::BeginDestroyCount = 0;
int32 UTestGCHolder::FinishDestroyCount = 0;

bool UTestReflectedObject::Combine(const FString& A, bool bUpper, FString& OutJoined)
{
	OutJoined = ProductID + TEXT("+") + (bUpper ? A.ToUpper() : A);
	return bUpper;
}

FString UTestReflectedObject::Describe(int32 Times, float Scale) const
{
	return FString::Printf(TEXT("%s x%d scale %.1f"), *ProductID, Times, static_cast<double>(Scale));
}

UTestDerivedObject::UTestDerivedObject(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	bConstructedWithInitializer = ObjectInitializer.GetObj() == this;
	DerivedValue = 99;
}

UTestConcreteObject::UTestConcreteObject()
{
	ConstructedValue = 5;
	DefaultSubobject = CreateDefaultSubobject<UTestReflectedObject>(TEXT("DefaultSub"));
}

int32 UTestEventObject::ComputeScore_Implementation(int32 Base)
{
	return Base * 10;
}

IMPLEMENT_MODULE(FDefaultModuleImpl, CoreUObjectTestTypes)
