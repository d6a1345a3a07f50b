// Reflected types for the CoreUObject tests: enums, nested structs and classes with every supported property kind.
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtr.h"
#include "UObject/Class.h"
#include "ReflectionTestTypes.generated.h"

class UTestGCHolder;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTestValueChanged, bool, bNewValue);
DECLARE_DYNAMIC_DELEGATE_OneParam(FOnTestSingle, int32, Value);

/** Colours used by the tests */
UENUM(BlueprintType)
enum class ETestColor : uint8
{
	Red UMETA(DisplayName = "Bright Red"),
	/** The colour of grass */
	Green = 5,
	Blue,
};

UENUM()
enum ETestLegacyKind
{
	LegacyFirst UMETA(DisplayName = "First Kind"),
	LegacySecond,
};

/** A small struct with defaults */
USTRUCT(BlueprintType)
struct COREUOBJECTTESTTYPES_API FTestInner
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Inner")
	int32 Count = 3;

	/** Label shown in lists */
	UPROPERTY()
	FString Label = TEXT("inner");

	UPROPERTY()
	TObjectPtr<UObject> Ref = nullptr;
};

USTRUCT()
struct FTestDerivedInner : public FTestInner
{
	GENERATED_BODY()

	UPROPERTY()
	bool bExtra = false;
};

USTRUCT()
struct COREUOBJECTTESTTYPES_API FTestOuterStruct
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FTestInner> Items;

	UPROPERTY()
	TMap<FString, TArray<FString>> Groups;

	UPROPERTY()
	TSet<FName> Tags;

	UPROPERTY()
	ETestColor Color = ETestColor::Red;

	UPROPERTY()
	TEnumAsByte<ETestLegacyKind> Legacy = LegacyFirst;

	UPROPERTY()
	FText Caption;

	UPROPERTY()
	double Precise = 0.0;
};

/** Engine structs used as properties. */
USTRUCT()
struct COREUOBJECTTESTTYPES_API FTestEngineTypes
{
	GENERATED_BODY()

	UPROPERTY()
	FVector Location = FVector(1.0, 2.0, 3.0);

	UPROPERTY()
	FRotator Rotation;

	UPROPERTY()
	FLinearColor Tint = FLinearColor(0.5f, 0.25f, 1.0f, 1.0f);

	UPROPERTY()
	FColor Color = FColor(255, 128, 0, 255);

	UPROPERTY()
	FGuid Id;

	UPROPERTY()
	FDateTime When;

	UPROPERTY()
	TArray<FVector> Path;
};

/**
 * An object with reflected properties of every kind.
 * Second line of the class comment.
 */
UCLASS(BlueprintType, meta = (DisplayName = "Reflected Test Object"))
class COREUOBJECTTESTTYPES_API UTestReflectedObject : public UObject
{
	GENERATED_BODY()

public:
	/** Identifier of the product */
	UPROPERTY(VisibleAnywhere, Category = "Z9VELTA")
	FString ProductID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Numbers", meta = (ClampMin = "0", UIMin))
	int32 IntValue = 7;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly)
	float FloatValue = 1.5f;

	UPROPERTY(Transient)
	bool bFlag = false;

	UPROPERTY()
	int8 SmallSigned = -2;
	UPROPERTY()
	int16 MediumSigned = -300;
	UPROPERTY()
	int64 LargeSigned = -5000000000;
	UPROPERTY()
	uint8 Byte = 200;
	UPROPERTY()
	uint16 MediumUnsigned = 60000;
	UPROPERTY()
	uint32 UnsignedValue = 4000000000u;
	UPROPERTY()
	uint64 LargeUnsigned = 18000000000000000000ull;
	UPROPERTY()
	double DoubleValue = 2.25;

	UPROPERTY()
	FName NameValue = TEXT("SomeName");

	UPROPERTY()
	FText TextValue;

	UPROPERTY()
	ETestColor Color = ETestColor::Green;

	UPROPERTY()
	TEnumAsByte<ETestLegacyKind> Legacy = LegacySecond;

	UPROPERTY()
	FTestInner Inner;

	UPROPERTY()
	FTestOuterStruct Outer;

	UPROPERTY()
	TArray<int32> Numbers;

	UPROPERTY()
	TMap<FString, FString> Pairs;

	UPROPERTY()
	UObject* RawObject = nullptr;

	UPROPERTY()
	TWeakObjectPtr<UObject> WeakObject;

	UPROPERTY()
	TSubclassOf<UTestReflectedObject> SubClass;

	UPROPERTY()
	UClass* AnyClass = nullptr;

	UPROPERTY(BlueprintAssignable)
	FOnTestValueChanged OnValueChanged;

	UPROPERTY()
	FOnTestSingle OnSingle;

	/** Joins the inputs; returns true when bUpper was set */
	UFUNCTION(BlueprintCallable, Category = "Calls")
	bool Combine(const FString& A, bool bUpper, FString& OutJoined);

	UFUNCTION()
	FString Describe(int32 Times, float Scale = 2.5f) const;

	UFUNCTION()
	static int32 Twice(int32 Value) { return Value * 2; }

	UFUNCTION()
	void SetProductID(FString NewID) { ProductID = NewID; }

	UFUNCTION(BlueprintPure)
	ETestColor GetColor() const { return Color; }

	UFUNCTION()
	virtual FString VirtualName() const { return TEXT("base"); }

	UFUNCTION()
	void AppendNumber(UPARAM(ref) TArray<int32>& Values, int32 Value) { Values.Add(Value); }

	int32 GetSecret() const { return Secret; }
	const TArray<FString>& GetHiddenList() const { return HiddenList; }

protected:
	UPROPERTY()
	int32 ProtectedValue = 11;

private:
	UPROPERTY(meta = (AllowPrivateAccess = "true"))
	int32 Secret = 42;

	UPROPERTY()
	TArray<FString> HiddenList;

	UFUNCTION()
	void PrivateSetSecret(int32 NewSecret) { Secret = NewSecret; }
};

/** A subclass constructed through FObjectInitializer. */
UCLASS(EditInlineNew, DefaultToInstanced)
class COREUOBJECTTESTTYPES_API UTestDerivedObject : public UTestReflectedObject
{
	GENERATED_BODY()

public:
	UTestDerivedObject(const FObjectInitializer& ObjectInitializer);

	UPROPERTY()
	int32 DerivedValue = 0;

	bool bConstructedWithInitializer = false;

	virtual FString VirtualName() const override { return TEXT("derived"); }
};

/** Inherits EditInlineNew and DefaultToInstanced; has no constructor of its own. */
UCLASS()
class COREUOBJECTTESTTYPES_API UTestGrandChildObject : public UTestDerivedObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	FString GrandChildNote = TEXT("grand");
};

UCLASS(Abstract)
class COREUOBJECTTESTTYPES_API UTestAbstractObject : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class COREUOBJECTTESTTYPES_API UTestConcreteObject : public UTestAbstractObject
{
	GENERATED_BODY()

public:
	UTestConcreteObject();

	UPROPERTY()
	TObjectPtr<UTestReflectedObject> DefaultSubobject;

	int32 ConstructedValue = 0;
};

/** Values read from and written to the editor configuration. */
UCLASS(config = Editor)
class COREUOBJECTTESTTYPES_API UTestConfigObject : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(Config)
	FString ServerName = TEXT("default-server");

	UPROPERTY(Config)
	int32 RetryCount = 1;

	UPROPERTY(Config)
	bool bEnabled = false;

	UPROPERTY(Config)
	float Ratio = 0.5f;

	UPROPERTY(Config)
	ETestColor Color = ETestColor::Red;

	UPROPERTY(Config)
	TArray<FString> Entries;

	UPROPERTY(Config)
	FTestInner Inner;

	UPROPERTY()
	FString NotInConfig = TEXT("untouched");

	const TMap<FString, FString>& GetCookies() const { return CookieJar; }
	void SetCookie(const FString& Name, const FString& Value) { CookieJar.Add(Name, Value); }

private:
	/** A list of cookies to remember */
	UPROPERTY(Config)
	TMap<FString, FString> CookieJar;
};

/** Counts destructions and references other objects in every reflected way. */
UCLASS()
class COREUOBJECTTESTTYPES_API UTestGCHolder : public UObject
{
	GENERATED_BODY()

public:
	UTestGCHolder() { ++LiveCount; }
	virtual ~UTestGCHolder() override { --LiveCount; }

	virtual void BeginDestroy() override
	{
		++BeginDestroyCount;
		Super::BeginDestroy();
	}
	virtual void FinishDestroy() override
	{
		++FinishDestroyCount;
		Super::FinishDestroy();
	}

	UPROPERTY()
	TObjectPtr<UObject> Strong;

	UPROPERTY()
	UTestGCHolder* RawStrong = nullptr;

	UPROPERTY()
	TArray<TObjectPtr<UObject>> List;

	UPROPERTY()
	TMap<FString, TObjectPtr<UObject>> Named;

	UPROPERTY()
	FTestInner InStruct;

	UPROPERTY()
	TWeakObjectPtr<UObject> Weak;

	UFUNCTION()
	void OnDynamicEvent(bool bValue) { ++DynamicCalls; }

	void OnNativeEvent(int32 Value) { NativeCalls += Value; }

	int32 DynamicCalls = 0;
	int32 NativeCalls = 0;

	static int32 LiveCount;
	static int32 BeginDestroyCount;
	static int32 FinishDestroyCount;
};

/** Blueprint events: native event with a C++ default, and an implementable event without one. */
UCLASS()
class COREUOBJECTTESTTYPES_API UTestEventObject : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintNativeEvent)
	int32 ComputeScore(int32 Base);

	UFUNCTION(BlueprintImplementableEvent)
	void OnSomethingHappened(const FString& What);
};
