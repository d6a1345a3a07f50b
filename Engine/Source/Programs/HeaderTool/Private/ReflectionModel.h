// The reflected declarations of one header, as the parser finds them and the code generator writes them out.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace HeaderTool
{
	// One metadata entry (Category, ToolTip, DisplayName, ...).
	using FMetaData = std::vector<std::pair<std::string, std::string>>;

	void SetMeta(FMetaData& Meta, const std::string& Key, const std::string& Value);
	const std::string* FindMeta(const FMetaData& Meta, const std::string& Key);

	// One specifier inside UCLASS(...)/UPROPERTY(...): Key, Key=Value or Key=(Sub, Sub=Value).
	struct FSpecifier
	{
		std::string Key;
		std::string Value;
		std::vector<FSpecifier> SubList;
		bool bHasSubList = false;
	};

	// A C++ type as written: const Base<Args...> * or &.
	struct FTypeRef
	{
		std::string Base;
		std::vector<FTypeRef> Args;
		bool bConst = false;
		bool bPointer = false;
		bool bReference = false;
		bool bRValueReference = false;

		// The type without const and reference, as it is spelled in generated code.
		std::string ValueTypeText() const;
	};

	enum class EPropertyKind
	{
		Bool, Int8, Int16, Int, Int64, Byte, UInt16, UInt32, UInt64, Float, Double,
		Str, Name, Text,
		Enum,              // enum class E / enum E : type
		ByteEnum,          // TEnumAsByte<E>
		Struct,            // a USTRUCT of these headers
		StructOrDelegate,  // an F type declared elsewhere: a USTRUCT or a dynamic delegate, decided when compiled
		Object,            // UFoo* or TObjectPtr<UFoo>
		Class,             // UClass* or TSubclassOf<UFoo>
		WeakObject,        // TWeakObjectPtr<UFoo>
		Array, Map, Set,
		Delegate, MulticastDelegate,
	};

	// A resolved property type.
	struct FPropertyType
	{
		EPropertyKind Kind = EPropertyKind::Int;
		std::string TypeName;     // enum, struct, delegate or class name (UFoo)
		bool bObjectWrapper = false;  // TObjectPtr / TSubclassOf
		std::string CppType;      // the value type as spelled in C++
		std::vector<FPropertyType> Inner;  // element, or key and value
	};

	struct FPropertyDecl
	{
		std::string Name;
		int Line = 0;
		FTypeRef Type;
		FPropertyType Resolved;
		std::vector<FSpecifier> Specifiers;
		FMetaData Meta;
		std::string Access = "public";
	};

	struct FParamDecl
	{
		std::string Name;
		FTypeRef Type;
		FPropertyType Resolved;
		std::string DefaultValue;
		bool bHasDefault = false;
	};

	struct FFunctionDecl
	{
		std::string Name;
		int Line = 0;
		FTypeRef ReturnType;
		bool bHasReturn = false;
		FPropertyType ResolvedReturn;
		std::vector<FParamDecl> Params;
		std::vector<FSpecifier> Specifiers;
		FMetaData Meta;
		std::string Access = "public";
		bool bStatic = false;
		bool bVirtual = false;
		bool bConst = false;
		std::string ParamListText;  // parameters as declared, for generated event wrappers
	};

	struct FEnumeratorDecl
	{
		std::string Name;
		int Line = 0;
		FMetaData Meta;
	};

	struct FEnumDecl
	{
		std::string Name;
		int Line = 0;
		bool bScoped = false;          // enum class
		std::string UnderlyingType;    // empty when not given
		std::vector<FEnumeratorDecl> Enumerators;
		std::vector<FSpecifier> Specifiers;
		FMetaData Meta;
	};

	struct FStructDecl
	{
		bool bIsClass = false;
		std::string Name;
		std::string SuperName;
		std::string ApiMacro;
		int Line = 0;
		int GeneratedBodyLine = 0;
		bool bLegacyBody = false;   // GENERATED_UCLASS_BODY: leaves access public
		std::vector<FSpecifier> Specifiers;
		FMetaData Meta;
		std::vector<FPropertyDecl> Properties;
		std::vector<FFunctionDecl> Functions;
		// Constructors found in the class body.
		bool bHasAnyConstructor = false;
		bool bHasDefaultConstructor = false;
		bool bHasObjectInitializerConstructor = false;
		std::vector<std::string> DeclaredMembers;  // member function names, to find Foo_Implementation
	};

	struct FDelegateDecl
	{
		std::string Name;
		bool bMulticast = false;
	};

	// Everything one header declares.
	struct FHeaderDecl
	{
		std::string Path;
		std::string BaseName;          // Z9ProductData
		std::string IncludePath;       // path used to include the header from generated code
		std::string ModuleRelativePath;  // Public/Z9ProductData.h
		std::string FileId;            // FID_<Module>_<path>
		std::vector<FStructDecl> Classes;
		std::vector<FStructDecl> Structs;
		std::vector<FEnumDecl> Enums;
		std::vector<FDelegateDecl> Delegates;
	};

	// An error at a place in a header; the tool prints them as "file:line: error: message".
	struct FDiagnostic
	{
		std::string Path;
		int Line = 0;
		std::string Message;
	};
}
