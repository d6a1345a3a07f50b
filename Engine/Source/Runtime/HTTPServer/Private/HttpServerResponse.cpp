// FHttpServerResponse factories and FHttpPath normalisation.
#include "HttpServerResponse.h"
#include "HttpPath.h"

#include "Containers/StringConv.h"

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Create(const FString& Text, const FString& ContentType)
{
	const FTCHARToUTF8 Utf8(*Text);
	TArray<uint8> Bytes;
	Bytes.Append(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
	return Create(MoveTemp(Bytes), ContentType);
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Create(TArray<uint8>&& RawBytes, FString ContentType)
{
	TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
	Response->Code = EHttpServerResponseCodes::Ok;
	Response->Headers.Add(TEXT("content-type"), TArray<FString>{ContentType});
	Response->Body = MoveTemp(RawBytes);
	return Response;
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Ok()
{
	TUniquePtr<FHttpServerResponse> Response = MakeUnique<FHttpServerResponse>();
	Response->Code = EHttpServerResponseCodes::Ok;
	return Response;
}

namespace
{
	FString JsonQuote(const FString& Text)
	{
		FString Out = TEXT("\"");
		for (const TCHAR C : Text)
		{
			if (C == '"' || C == '\\')
			{
				Out.AppendChar('\\');
				Out.AppendChar(C);
			}
			else if (C < 0x20)
			{
				Out += FString::Printf(TEXT("\\u%04x"), static_cast<int32>(C));
			}
			else
			{
				Out.AppendChar(C);
			}
		}
		Out.AppendChar('"');
		return Out;
	}
}

TUniquePtr<FHttpServerResponse> FHttpServerResponse::Error(EHttpServerResponseCodes ResponseCode, const FString& ErrorCode, const FString& ErrorMessage)
{
	TUniquePtr<FHttpServerResponse> Response;
	if (ErrorCode.IsEmpty() && ErrorMessage.IsEmpty())
	{
		Response = MakeUnique<FHttpServerResponse>();
	}
	else
	{
		Response = Create(FString::Printf(TEXT("{\"errorCode\": %s, \"errorMessage\": %s}"), *JsonQuote(ErrorCode), *JsonQuote(ErrorMessage)), TEXT("application/json"));
	}
	Response->Code = ResponseCode;
	return Response;
}

FHttpPath::FHttpPath(const FString& InPath)
{
	SetPath(InPath);
}

void FHttpPath::SetPath(const FString& InPath)
{
	Path = InPath;
	while (Path.Len() > 1 && Path.EndsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		Path.LeftChopInline(1);
	}
}

bool FHttpPath::IsValidPath() const
{
	if (!Path.StartsWith(TEXT("/"), ESearchCase::CaseSensitive))
	{
		return false;
	}
	TArray<FString> Segments;
	Path.ParseIntoArray(Segments, TEXT("/"), true);
	return !Segments.Contains(FString(TEXT("..")));
}
