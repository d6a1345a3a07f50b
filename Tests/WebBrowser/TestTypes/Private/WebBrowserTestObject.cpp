// UWebBrowserTestObject: counts its calls and where they ran.
#include "WebBrowserTestObject.h"

#include "CoreGlobals.h"

void UWebBrowserTestObject::Count()
{
	++Calls;
	if (!IsInGameThread())
	{
		++CallsOffGameThread;
	}
}

FString UWebBrowserTestObject::Echo(const FString& Text)
{
	Count();
	return Text;
}

int32 UWebBrowserTestObject::Add(int32 A, int32 B)
{
	Count();
	return A + B;
}

bool UWebBrowserTestObject::IsEven(int32 Value)
{
	Count();
	return Value % 2 == 0;
}

float UWebBrowserTestObject::Half(float Value)
{
	Count();
	return Value / 2.0f;
}

void UWebBrowserTestObject::Touch()
{
	Count();
}

int64 UWebBrowserTestObject::Echo64(int64 Value)
{
	Count();
	return Value;
}
