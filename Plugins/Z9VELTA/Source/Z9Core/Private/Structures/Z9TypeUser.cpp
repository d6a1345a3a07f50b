/*
 * Converts a user record between JSON and its eight string fields. The constructor reads the
 * fields by key. GetDataAsJsonString writes the same keys back as JSON object text built by hand,
 * with AppendJsonString quoting and escaping each key and value, so its output carries every field
 * the constructor reads.
 */
#include "Structures/Z9TypeUser.h"

namespace
{
	void AppendJsonString(FString& Out, const FString& Value)
	{
		Out += TEXT("\"");
		for (const TCHAR Char : Value)
		{
			switch (Char)
			{
			case TCHAR('"'): Out += TEXT("\\\""); break;
			case TCHAR('\\'): Out += TEXT("\\\\"); break;
			case TCHAR('\b'): Out += TEXT("\\b"); break;
			case TCHAR('\f'): Out += TEXT("\\f"); break;
			case TCHAR('\n'): Out += TEXT("\\n"); break;
			case TCHAR('\r'): Out += TEXT("\\r"); break;
			case TCHAR('\t'): Out += TEXT("\\t"); break;
			default:
				if (Char < 0x20)
				{
					Out += FString::Printf(TEXT("\\u%04x"), static_cast<uint32>(Char));
				}
				else
				{
					Out.AppendChar(Char);
				}
			}
		}
		Out += TEXT("\"");
	}
}

FZ9TypeUser::FZ9TypeUser() = default;

FZ9TypeUser::FZ9TypeUser(const TSharedPtr<FJsonObject>& JsonObject)
{
	if (!JsonObject.IsValid())
	{
		return;
	}
	UserID = JsonObject->GetStringField(TEXT("userid"));
	EmailAddress = JsonObject->GetStringField(TEXT("mail"));
	Name = JsonObject->GetStringField(TEXT("name"));
	DateCreated = JsonObject->GetStringField(TEXT("datecreated"));
	LastName = JsonObject->GetStringField(TEXT("lastname"));
	Country = JsonObject->GetStringField(TEXT("country"));
	Job = JsonObject->GetStringField(TEXT("job"));
	CompanyName = JsonObject->GetStringField(TEXT("companyname"));
}

FZ9TypeUser::FZ9TypeUser(const FZ9TypeUser& Other) = default;
FZ9TypeUser::FZ9TypeUser(FZ9TypeUser&& Other) = default;
FZ9TypeUser::~FZ9TypeUser() = default;
FZ9TypeUser& FZ9TypeUser::operator=(const FZ9TypeUser& Other) = default;
FZ9TypeUser& FZ9TypeUser::operator=(FZ9TypeUser&& Other) = default;

FString FZ9TypeUser::GetDataAsJsonString() const
{
	// Keys come out in this order, each followed by ": " and separated by a bare comma, so empty
	// fields still appear, as in {"userid": "","mail": "",...}.
	const TPair<const TCHAR*, const FString*> Pairs[] = {
		{ TEXT("userid"), &UserID },
		{ TEXT("mail"), &EmailAddress },
		{ TEXT("name"), &Name },
		{ TEXT("datecreated"), &DateCreated },
		{ TEXT("lastname"), &LastName },
		{ TEXT("country"), &Country },
		{ TEXT("job"), &Job },
		{ TEXT("companyname"), &CompanyName },
	};
	FString Out = TEXT("{");
	bool bFirst = true;
	for (const TPair<const TCHAR*, const FString*>& Pair : Pairs)
	{
		if (!bFirst)
		{
			Out += TEXT(",");
		}
		bFirst = false;
		AppendJsonString(Out, Pair.Key);
		Out += TEXT(": ");
		AppendJsonString(Out, *Pair.Value);
	}
	Out += TEXT("}");
	return Out;
}
