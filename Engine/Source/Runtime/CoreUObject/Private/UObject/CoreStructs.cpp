// Reflection of Core's basic structs (vectors, rotators, colours, GUID, date and time), as the engine's NoExportTypes.
#include "ObjectArrayPrivate.h"

#include "UObject/GeneratedCppIncludes.h"

#ifdef __GNUC__
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif

using namespace UE::CoreUObject::Private;

namespace
{
	const EObjectFlags PropertyObjectFlags = RF_Public | RF_Transient | RF_MarkAsNative;
	const EPropertyFlags PropertyFlags = CPF_Edit | CPF_BlueprintVisible | CPF_ZeroConstructor | CPF_IsPlainOldData | CPF_NativeAccessSpecifierPublic;

	template <typename TProperty>
	void AddMember(UScriptStruct* Struct, const TCHAR* Name, int32 Offset)
	{
		new TProperty(Struct, FName(Name), PropertyObjectFlags, Offset, PropertyFlags);
	}

	void AddStructMember(UScriptStruct* Struct, const TCHAR* Name, int32 Offset, UScriptStruct* MemberStruct)
	{
		new FStructProperty(Struct, FName(Name), PropertyObjectFlags, Offset, PropertyFlags, MemberStruct);
	}

	// C++ operations plus a text form of the struct's own (the engine writes GUIDs and dates this way).
	template <typename T, typename TTextForm>
	class TCoreStructOps final : public UScriptStruct::ICppStructOps
	{
	public:
		TCoreStructOps() : ICppStructOps(static_cast<int32>(sizeof(T)), static_cast<int32>(alignof(T))) {}
		virtual void Construct(void* Dest) override { ::new (Dest) T(); }
		virtual void Destruct(void* Dest) override { static_cast<T*>(Dest)->~T(); }
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
		{
			for (int32 Index = 0; Index < ArrayDim; ++Index)
			{
				static_cast<T*>(Dest)[Index] = static_cast<const T*>(Src)[Index];
			}
			return true;
		}
		virtual bool HasExportTextItem() override { return TTextForm::bHasTextForm; }
		virtual bool ExportTextItem(FString& ValueStr, const void* PropertyValue, const void* DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) override
		{
			return TTextForm::Export(ValueStr, *static_cast<const T*>(PropertyValue));
		}
		virtual bool HasImportTextItem() override { return TTextForm::bHasTextForm; }
		virtual bool ImportTextItem(const TCHAR*& Buffer, void* Data, int32 PortFlags, UObject* OwnerObject, FOutputDevice* ErrorText) override
		{
			return TTextForm::Import(Buffer, *static_cast<T*>(Data));
		}

		static UScriptStruct::ICppStructOps* Get()
		{
			static TCoreStructOps Ops;
			return &Ops;
		}
	};

	struct FMemberwiseTextForm
	{
		static constexpr bool bHasTextForm = false;
		template <typename T>
		static bool Export(FString&, const T&) { return false; }
		template <typename T>
		static bool Import(const TCHAR*&, T&) { return false; }
	};

	// "0123456789ABCDEF0123456789ABCDEF"
	struct FGuidTextForm
	{
		static constexpr bool bHasTextForm = true;
		static bool Export(FString& ValueStr, const FGuid& Value)
		{
			ValueStr += Value.ToString(EGuidFormats::Digits);
			return true;
		}
		static bool Import(const TCHAR*& Buffer, FGuid& Value)
		{
			FString Token;
			const TCHAR* After = ReadToken(Buffer, Token);
			if (!After || !FGuid::Parse(Token, Value))
			{
				return false;
			}
			Buffer = After;
			return true;
		}
	};

	// "yyyy.mm.dd-hh.mm.ss"
	struct FDateTimeTextForm
	{
		static constexpr bool bHasTextForm = true;
		static bool Export(FString& ValueStr, const FDateTime& Value)
		{
			ValueStr += Value.ToString();
			return true;
		}
		static bool Import(const TCHAR*& Buffer, FDateTime& Value)
		{
			const TCHAR* Start = SkipWhitespace(Buffer);
			const TCHAR* End = Start;
			while (*End && (FChar::IsDigit(*End) || *End == TEXT('.') || *End == TEXT('-') || *End == TEXT(':')))
			{
				++End;
			}
			if (End == Start || !FDateTime::Parse(FString(static_cast<int32>(End - Start), Start), Value))
			{
				return false;
			}
			Buffer = End;
			return true;
		}
	};

	template <typename T, typename TTextForm = FMemberwiseTextForm>
	UScriptStruct* ConstructCoreStruct(UScriptStruct*& Storage, const TCHAR* Name, void (*AddMembers)(UScriptStruct*))
	{
		if (!Storage)
		{
			const FStructParams Params = { Name, TEXT("/Script/CoreUObject"), &TCoreStructOps<T, TTextForm>::Get, nullptr, AddMembers };
			ConstructScriptStruct(Storage, Params);
		}
		return Storage;
	}
}

#define UE_CORE_STRUCT(Type, Name, TextForm, Members) \
	UScriptStruct* TBaseStructure<Type>::Get() \
	{ \
		static UScriptStruct* Struct = nullptr; \
		return ConstructCoreStruct<Type, TextForm>(Struct, TEXT(Name), [](UScriptStruct* S) { Members }); \
	}

UE_CORE_STRUCT(FVector, "Vector", FMemberwiseTextForm,
	AddMember<FDoubleProperty>(S, TEXT("X"), STRUCT_OFFSET(FVector, X));
	AddMember<FDoubleProperty>(S, TEXT("Y"), STRUCT_OFFSET(FVector, Y));
	AddMember<FDoubleProperty>(S, TEXT("Z"), STRUCT_OFFSET(FVector, Z));)

UE_CORE_STRUCT(FVector2D, "Vector2D", FMemberwiseTextForm,
	AddMember<FDoubleProperty>(S, TEXT("X"), STRUCT_OFFSET(FVector2D, X));
	AddMember<FDoubleProperty>(S, TEXT("Y"), STRUCT_OFFSET(FVector2D, Y));)

UE_CORE_STRUCT(FVector4, "Vector4", FMemberwiseTextForm,
	AddMember<FDoubleProperty>(S, TEXT("X"), STRUCT_OFFSET(FVector4, X));
	AddMember<FDoubleProperty>(S, TEXT("Y"), STRUCT_OFFSET(FVector4, Y));
	AddMember<FDoubleProperty>(S, TEXT("Z"), STRUCT_OFFSET(FVector4, Z));
	AddMember<FDoubleProperty>(S, TEXT("W"), STRUCT_OFFSET(FVector4, W));)

UE_CORE_STRUCT(FRotator, "Rotator", FMemberwiseTextForm,
	AddMember<FDoubleProperty>(S, TEXT("Pitch"), STRUCT_OFFSET(FRotator, Pitch));
	AddMember<FDoubleProperty>(S, TEXT("Yaw"), STRUCT_OFFSET(FRotator, Yaw));
	AddMember<FDoubleProperty>(S, TEXT("Roll"), STRUCT_OFFSET(FRotator, Roll));)

UE_CORE_STRUCT(FQuat, "Quat", FMemberwiseTextForm,
	AddMember<FDoubleProperty>(S, TEXT("X"), STRUCT_OFFSET(FQuat, X));
	AddMember<FDoubleProperty>(S, TEXT("Y"), STRUCT_OFFSET(FQuat, Y));
	AddMember<FDoubleProperty>(S, TEXT("Z"), STRUCT_OFFSET(FQuat, Z));
	AddMember<FDoubleProperty>(S, TEXT("W"), STRUCT_OFFSET(FQuat, W));)

UE_CORE_STRUCT(FIntPoint, "IntPoint", FMemberwiseTextForm,
	AddMember<FIntProperty>(S, TEXT("X"), STRUCT_OFFSET(FIntPoint, X));
	AddMember<FIntProperty>(S, TEXT("Y"), STRUCT_OFFSET(FIntPoint, Y));)

UE_CORE_STRUCT(FBox, "Box", FMemberwiseTextForm,
	AddStructMember(S, TEXT("Min"), STRUCT_OFFSET(FBox, Min), TBaseStructure<FVector>::Get());
	AddStructMember(S, TEXT("Max"), STRUCT_OFFSET(FBox, Max), TBaseStructure<FVector>::Get());
	AddMember<FByteProperty>(S, TEXT("IsValid"), STRUCT_OFFSET(FBox, IsValid));)

UE_CORE_STRUCT(FLinearColor, "LinearColor", FMemberwiseTextForm,
	AddMember<FFloatProperty>(S, TEXT("R"), STRUCT_OFFSET(FLinearColor, R));
	AddMember<FFloatProperty>(S, TEXT("G"), STRUCT_OFFSET(FLinearColor, G));
	AddMember<FFloatProperty>(S, TEXT("B"), STRUCT_OFFSET(FLinearColor, B));
	AddMember<FFloatProperty>(S, TEXT("A"), STRUCT_OFFSET(FLinearColor, A));)

UE_CORE_STRUCT(FColor, "Color", FMemberwiseTextForm,
	AddMember<FByteProperty>(S, TEXT("B"), STRUCT_OFFSET(FColor, B));
	AddMember<FByteProperty>(S, TEXT("G"), STRUCT_OFFSET(FColor, G));
	AddMember<FByteProperty>(S, TEXT("R"), STRUCT_OFFSET(FColor, R));
	AddMember<FByteProperty>(S, TEXT("A"), STRUCT_OFFSET(FColor, A));)

UE_CORE_STRUCT(FGuid, "Guid", FGuidTextForm,
	AddMember<FUInt32Property>(S, TEXT("A"), STRUCT_OFFSET(FGuid, A));
	AddMember<FUInt32Property>(S, TEXT("B"), STRUCT_OFFSET(FGuid, B));
	AddMember<FUInt32Property>(S, TEXT("C"), STRUCT_OFFSET(FGuid, C));
	AddMember<FUInt32Property>(S, TEXT("D"), STRUCT_OFFSET(FGuid, D));)

// FDateTime and FTimespan hold nothing but their tick count.
static_assert(sizeof(FDateTime) == sizeof(int64) && sizeof(FTimespan) == sizeof(int64), "FDateTime and FTimespan are one int64 of ticks");

UE_CORE_STRUCT(FDateTime, "DateTime", FDateTimeTextForm,
	AddMember<FInt64Property>(S, TEXT("Ticks"), 0);)

UE_CORE_STRUCT(FTimespan, "Timespan", FMemberwiseTextForm,
	AddMember<FInt64Property>(S, TEXT("Ticks"), 0);)

#undef UE_CORE_STRUCT

namespace
{
	UScriptStruct* (*const GCoreStructs[])() = {
		&TBaseStructure<FVector>::Get, &TBaseStructure<FVector2D>::Get, &TBaseStructure<FVector4>::Get, &TBaseStructure<FRotator>::Get,
		&TBaseStructure<FQuat>::Get, &TBaseStructure<FIntPoint>::Get, &TBaseStructure<FBox>::Get, &TBaseStructure<FLinearColor>::Get,
		&TBaseStructure<FColor>::Get, &TBaseStructure<FGuid>::Get, &TBaseStructure<FDateTime>::Get, &TBaseStructure<FTimespan>::Get,
	};
	const FCompiledInRegistrar GRegisterCoreStructs(TEXT("/Script/CoreUObject"), nullptr, 0, GCoreStructs, static_cast<int32>(UE_ARRAY_COUNT(GCoreStructs)), nullptr, 0);
}
