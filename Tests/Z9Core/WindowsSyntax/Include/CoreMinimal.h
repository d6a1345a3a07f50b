// Stand-in for a syntax check of the plug-in's Windows sources with a Windows compiler: the engine names those sources
// use, declared as on Win64 (TCHAR is wchar_t there). Declarations only; nothing here is linked or run.
#pragma once

#define PLATFORM_WINDOWS 1

typedef unsigned char uint8;
typedef unsigned short uint16;
typedef unsigned int uint32;
typedef unsigned long long uint64;
typedef signed char int8;
typedef short int16;
typedef int int32;
typedef long long int64;
typedef wchar_t TCHAR;
typedef char ANSICHAR;

#define TEXT(Text) L##Text
#define MAX_int32 ((int32)0x7fffffff)
#define THIRD_PARTY_INCLUDES_START
#define THIRD_PARTY_INCLUDES_END

template <typename ElementType>
class TArray
{
public:
	TArray();
	TArray(const TArray& Other);
	TArray(TArray&& Other);
	~TArray();
	TArray& operator=(const TArray& Other);
	TArray& operator=(TArray&& Other);

	ElementType* GetData();
	const ElementType* GetData() const;
	int32 Num() const;
	bool IsEmpty() const;
	ElementType& operator[](int32 Index);
	const ElementType& operator[](int32 Index) const;
	void Empty(int32 Slack = 0);
	void Append(const ElementType* Ptr, int32 Count);
	void Append(const TArray& Source);
	int32 Add(const ElementType& Item);
	void SetNum(int32 NewNum);
	void SetNumUninitialized(int32 NewNum);
};

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
	};
}

struct FLogCategoryBase
{
};

#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern struct FLogCategory##CategoryName : public FLogCategoryBase {} CategoryName;

void StandInLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...);
#define UE_LOG(CategoryName, Verbosity, Format, ...) StandInLog(CategoryName, ELogVerbosity::Verbosity, Format, ##__VA_ARGS__)
