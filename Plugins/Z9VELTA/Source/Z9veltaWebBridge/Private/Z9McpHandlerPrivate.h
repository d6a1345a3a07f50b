#pragma once

#include "CoreMinimal.h"
#include "Containers/StringView.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Math/Box.h"
#include "Policies/PrettyJsonPrintPolicy.h"
#include "Serialization/Archive.h"
#include "Templates/Function.h"

class AActor;
class UStaticMesh;
class UWorld;

/** Reaches the handler's private builders and look-ups from the tool tasks. */
class FZ9McpHandlerAccess
{
public:
	static TSharedRef<FJsonObject> ContentText(FString Text);
	/** A text content whose text is given as its JSON string literal (see FZ9McpTextValue). */
	static TSharedRef<FJsonObject> ContentTextLiteral(FString&& Literal);
	static TSharedRef<FJsonObject> ContentImage(const FString& Base64Data, const FString& MimeType);
	static bool ReadVec3(const TSharedPtr<FJsonObject>& Arguments, const FString& FieldName, double& OutX, double& OutY, double& OutZ);
	static AActor* FindActor(UWorld* World, const FString& Id);
	static UStaticMesh* ResolveMesh(const FString& PathOrName);
	static TSharedRef<FJsonObject> BoundsJson(const FBox& Box);
	static TArray<TSharedPtr<FJsonValue>> VectorArray(double X, double Y, double Z);
};

/**
 * The text of a text content (MakeContentText makes every one of them), readable without a copy. A tool may hand its
 * text over already written as the JSON string literal the reply carries (quotes and escapes included, made with
 * FZ9McpJsonLiteralArchive): the reply is then made around that literal in place, so that a long text (the scene list
 * of a large level) is escaped once, as it is written, and never copied.
 */
class FZ9McpTextValue : public FJsonValueString
{
public:
	explicit FZ9McpTextValue(FString&& InText) : FJsonValueString(MoveTemp(InText)) {}

	/** A value given as the literal of its text; it holds no other copy of the text and is meant for one reply. */
	static TSharedRef<FZ9McpTextValue> FromLiteral(FString&& InLiteral)
	{
		TSharedRef<FZ9McpTextValue> Text = MakeShared<FZ9McpTextValue>(FString());
		Text->Literal = MoveTemp(InLiteral);
		Text->bHasLiteral = true;
		return Text;
	}

	/** The text of a value made from its text. */
	const FString& GetText() const { return Value; }
	bool HasLiteral() const { return bHasLiteral; }
	/** Moves the literal out, into the reply being written. */
	FString TakeLiteral()
	{
		bHasLiteral = false;
		return MoveTemp(Literal);
	}

private:
	FString Literal;
	bool bHasLiteral = false;
};

/**
 * Appends what a JSON writer serializes into it (TCHAR text) to a string, escaped as the inside of a JSON string
 * literal, as the engine's writer escapes a string value: the writer's text becomes a literal in the same pass. The
 * text is collected in a block of its own and reaches the string a block at a time (Flush, or destruction).
 */
class FZ9McpJsonLiteralArchive : public FArchive
{
public:
	explicit FZ9McpJsonLiteralArchive(FString& InOut) : Out(InOut) {}
	virtual ~FZ9McpJsonLiteralArchive() { Flush(); }

	virtual void Serialize(void* Data, int64 Length) override;
	virtual void Flush() override;

	/** Text to escape. Short text (every token but the longest strings) is escaped inline, straight into the block. */
	void AppendEscaped(const TCHAR* Chars, int32 Count)
	{
		// A character takes at most six in the block (\u00XX).
		if (static_cast<int64>(Count) * 6 > BlockSize - BlockUsed)
		{
			AppendEscapedInChunks(Chars, Count);
			return;
		}
		int32 Used = BlockUsed;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const TCHAR Char = Chars[Index];
			if (Char >= TCHAR(0x20) && Char != TCHAR('"') && Char != TCHAR('\\'))
			{
				Block[Used++] = Char;
			}
			else
			{
				Used = AppendEscape(Used, Char);
			}
		}
		BlockUsed = Used;
	}

	/** Text that is escaped already. */
	void AppendRaw(const TCHAR* Chars, int32 Count)
	{
		if (BlockUsed + Count > BlockSize)
		{
			Flush();
			if (Count > BlockSize)
			{
				Out.Append(Chars, Count);
				return;
			}
		}
		FMemory::Memcpy(Block + BlockUsed, Chars, Count * sizeof(TCHAR));
		BlockUsed += Count;
	}

private:
	static constexpr int32 BlockSize = 4096;

	void AppendEscapedInChunks(const TCHAR* Chars, int32 Count);
	/** Writes the escape of Char at Used in the block; returns the length after it. */
	int32 AppendEscape(int32 Used, TCHAR Char);

	FString& Out;
	int32 BlockUsed = 0;
	TCHAR Block[BlockSize];
};

/**
 * The engine's pretty print policy, writing into an FZ9McpJsonLiteralArchive (the only archive it is used with) the
 * inside of a JSON string literal holding the text: line ends, indents, spaces and punctuation go in escaped already,
 * strings and numbers through the archive's escaping.
 */
struct FZ9McpJsonLiteralPrintPolicy : public TPrettyJsonPrintPolicy<TCHAR>
{
	using TPrettyJsonPrintPolicy<TCHAR>::WriteString;

	static void WriteChar(FArchive* Stream, TCHAR Char)
	{
		if (Char == TCHAR('"'))
		{
			Literal(Stream).AppendRaw(TEXT("\\\""), 2);
		}
		else if (Char >= TCHAR(0x20) && Char != TCHAR('\\'))
		{
			Literal(Stream).AppendRaw(&Char, 1);
		}
		else
		{
			Literal(Stream).AppendEscaped(&Char, 1);
		}
	}

	static void WriteString(FArchive* Stream, const FString& String)
	{
		Literal(Stream).AppendEscaped(*String, String.Len());
	}

	static void WriteString(FArchive* Stream, FStringView String)
	{
		Literal(Stream).AppendEscaped(String.GetData(), String.Len());
	}

	static void WriteLineTerminator(FArchive* Stream)
	{
		// What the engine's policy writes as a line end, escaped.
		static const FString LineTerminator = []()
		{
			FString Text;
			{
				FZ9McpJsonLiteralArchive Archive(Text);
				TPrettyJsonPrintPolicy<TCHAR>::WriteLineTerminator(&Archive);
			}
			return Text;
		}();
		Literal(Stream).AppendRaw(*LineTerminator, LineTerminator.Len());
	}

	static void WriteTabs(FArchive* Stream, int32 Count)
	{
		for (int32 Tab = 0; Tab < Count; ++Tab)
		{
			Literal(Stream).AppendRaw(TEXT("\\t"), 2);
		}
	}

	static void WriteSpace(FArchive* Stream)
	{
		Literal(Stream).AppendRaw(TEXT(" "), 1);
	}

private:
	static FZ9McpJsonLiteralArchive& Literal(FArchive* Stream)
	{
		return *static_cast<FZ9McpJsonLiteralArchive*>(Stream);
	}
};

namespace Z9McpPrivate
{
	/** The engine's pretty JSON text of an object. */
	FString WriteJson(const TSharedRef<FJsonObject>& Object);
	/** The same text for a reply envelope; one whose result is a text content gets the literal of its text in place. */
	FString WriteEnvelope(const TSharedRef<FJsonObject>& Envelope);
	/** {"error": Code, "message": Message} as JSON text. */
	FString ErrorText(const FString& Code, const FString& Message);
	/** {"error": Code} as JSON text. */
	FString ErrorText(const FString& Code);

	/**
	 * The result function of a tool task. Answers once; when the task is destroyed without answering (a game-thread
	 * task dropped at shut-down), the request is answered with an "editor_unavailable" error text.
	 */
	struct FPendingToolResult
	{
		explicit FPendingToolResult(TFunction<void(const TSharedPtr<FJsonObject>&)> InOnResult) : OnResult(MoveTemp(InOnResult)) {}
		~FPendingToolResult();
		FPendingToolResult(const FPendingToolResult&) = delete;
		FPendingToolResult& operator=(const FPendingToolResult&) = delete;

		void Answer(const TSharedPtr<FJsonObject>& Result);

	private:
		TFunction<void(const TSharedPtr<FJsonObject>&)> OnResult;
		bool bAnswered = false;
	};

	/** An optional [x, y, z] argument as read on the calling thread. */
	struct FVectorArgument
	{
		bool bGiven = false;
		double X = 0.0;
		double Y = 0.0;
		double Z = 0.0;
	};
}

/** The editor work of the eight editor tools; each runs on the game thread and answers through Pending. */
namespace Z9McpEditor
{
	void ListScene(Z9McpPrivate::FPendingToolResult& Pending);
	void GetCamera(Z9McpPrivate::FPendingToolResult& Pending);
	void CaptureView(Z9McpPrivate::FPendingToolResult& Pending, int32 Quality);
	void ListAvailableAssets(Z9McpPrivate::FPendingToolResult& Pending);
	void GetAssetBounds(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath);
	void SpawnProduct(Z9McpPrivate::FPendingToolResult& Pending, const FString& AssetPath, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation);
	void MoveActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id, const Z9McpPrivate::FVectorArgument& Location, const Z9McpPrivate::FVectorArgument& Rotation);
	void DeleteActor(Z9McpPrivate::FPendingToolResult& Pending, const FString& Id);
}
