// FFileHelper: whole-file reads and writes with text encoding detection.
#include "Misc/FileHelper.h"
#include "Containers/StringConv.h"
#include "GenericPlatform/GenericPlatformFile.h"
#include "Logging/CoreLogCategories.h"
#include "Serialization/Archive.h"

#include <limits>
#include <memory>

namespace
{
	bool ReadAllBytes(IFileHandle* Handle, TArray<uint8>& Result)
	{
		const int64 Size = Handle->Size();
		if (Size < 0 || Size > std::numeric_limits<int32>::max())
		{
			return false;
		}
		Result.Reset(static_cast<int32>(Size));
		Result.SetNum(static_cast<int32>(Size));
		return Size == 0 || Handle->Read(Result.GetData(), Size);
	}

	void SplitLines(const FString& Text, TArray<FString>& Result, TFunctionRef<bool(const FString&)> Predicate)
	{
		const TCHAR* Start = *Text;
		const TCHAR* End = Start + Text.Len();
		const TCHAR* LineStart = Start;
		for (const TCHAR* P = Start; P < End; ++P)
		{
			if (*P == '\n' || *P == '\r')
			{
				FString Line(static_cast<int32>(P - LineStart), LineStart);
				if (Predicate(Line))
				{
					Result.Add(MoveTemp(Line));
				}
				if (*P == '\r' && P + 1 < End && P[1] == '\n')
				{
					++P;
				}
				LineStart = P + 1;
			}
		}
		if (LineStart < End)
		{
			FString Line(static_cast<int32>(End - LineStart), LineStart);
			if (Predicate(Line))
			{
				Result.Add(MoveTemp(Line));
			}
		}
	}
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags)
{
	std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(Filename, Flags));
	if (!Reader)
	{
		if (!(Flags & FILEREAD_Silent))
		{
			UE_LOG(LogStreaming, Warning, TEXT("Failed to read file '%s' error."), Filename);
		}
		return false;
	}
	const int64 Size = Reader->TotalSize();
	if (Size < 0 || Size > std::numeric_limits<int32>::max())
	{
		UE_LOG(LogStreaming, Error, TEXT("File '%s' is too large to read into an array."), Filename);
		return false;
	}
	Result.Reset(static_cast<int32>(Size));
	Result.SetNum(static_cast<int32>(Size));
	Reader->Serialize(Result.GetData(), Size);
	const bool bOk = Reader->Close();
	if (!bOk)
	{
		Result.Reset();
	}
	return bOk;
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
	Result.Empty();
	if (!Buffer || Size <= 0)
	{
		return;
	}
	if (Size >= 2 && ((Buffer[0] == 0xFF && Buffer[1] == 0xFE) || (Buffer[0] == 0xFE && Buffer[1] == 0xFF)))
	{
		const bool bLittleEndian = Buffer[0] == 0xFF;
		const int32 Count = (Size - 2) / 2;
		Result.Reserve(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			const uint8 A = Buffer[2 + Index * 2];
			const uint8 B = Buffer[3 + Index * 2];
			Result.AppendChar(static_cast<TCHAR>(bLittleEndian ? (A | (B << 8)) : ((A << 8) | B)));
		}
		return;
	}
	if (Size >= 3 && Buffer[0] == 0xEF && Buffer[1] == 0xBB && Buffer[2] == 0xBF)
	{
		Buffer += 3;
		Size -= 3;
	}
	Result = FromUtf8(reinterpret_cast<const char*>(Buffer), static_cast<SIZE_T>(Size));
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	TArray<uint8> Bytes;
	if (!LoadFileToArray(Bytes, Filename, ReadFlags))
	{
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToString(FString& Result, IPlatformFile* PlatformFile, const TCHAR* Filename, EHashOptions VerifyFlags, uint32 ReadFlags)
{
	if (!PlatformFile)
	{
		return LoadFileToString(Result, Filename, VerifyFlags, ReadFlags);
	}
	std::unique_ptr<IFileHandle> Handle(PlatformFile->OpenRead(Filename, (ReadFlags & FILEREAD_AllowWrite) != 0));
	TArray<uint8> Bytes;
	if (!Handle || !ReadAllBytes(Handle.get(), Bytes))
	{
		if (!(ReadFlags & FILEREAD_Silent))
		{
			UE_LOG(LogStreaming, Warning, TEXT("Failed to read file '%s' error."), Filename);
		}
		return false;
	}
	BufferToString(Result, Bytes.GetData(), Bytes.Num());
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	return LoadFileToStringArrayWithPredicate(Result, Filename, [](const FString&) { return true; });
}

bool FFileHelper::LoadFileToStringArrayWithPredicate(TArray<FString>& Result, const TCHAR* Filename, TFunctionRef<bool(const FString&)> Predicate)
{
	Result.Empty();
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	SplitLines(Text, Result, Predicate);
	return true;
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Array, const TCHAR* Filename, IFileManager* FileManager, uint32 WriteFlags)
{
	IFileManager& Manager = FileManager ? *FileManager : IFileManager::Get();
	std::unique_ptr<FArchive> Writer(Manager.CreateFileWriter(Filename, WriteFlags));
	if (!Writer)
	{
		return false;
	}
	Writer->Serialize(const_cast<uint8*>(Array.GetData()), Array.Num());
	return Writer->Close();
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	EEncodingOptions Encoding = EncodingOptions;
	if (Encoding == EEncodingOptions::AutoDetect)
	{
		Encoding = EEncodingOptions::ForceAnsi;
		for (TCHAR C : String)
		{
			if (C >= 0x80)
			{
				Encoding = EEncodingOptions::ForceUnicode;
				break;
			}
		}
	}

	TArray<uint8> Bytes;
	switch (Encoding)
	{
	case EEncodingOptions::ForceUnicode:
		Bytes.Reserve(2 + String.Len() * 2);
		Bytes.Add(0xFF);
		Bytes.Add(0xFE);
		for (TCHAR C : String)
		{
			Bytes.Add(static_cast<uint8>(C & 0xFF));
			Bytes.Add(static_cast<uint8>(C >> 8));
		}
		break;
	case EEncodingOptions::ForceUTF8:
	case EEncodingOptions::ForceUTF8WithoutBOM:
	{
		if (Encoding == EEncodingOptions::ForceUTF8)
		{
			Bytes.Append({0xEF, 0xBB, 0xBF});
		}
		const std::string Utf8 = ToUtf8(String);
		Bytes.Append(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int32>(Utf8.size()));
		break;
	}
	default:
		Bytes.Reserve(String.Len());
		for (TCHAR C : String)
		{
			Bytes.Add(C <= 0xFF ? static_cast<uint8>(C) : static_cast<uint8>('?'));
		}
		break;
	}
	return SaveArrayToFile(Bytes, Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename, EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
	FString Text;
	for (const FString& Line : Lines)
	{
		Text += Line;
		Text += LINE_TERMINATOR;
	}
	return SaveStringToFile(Text, Filename, EncodingOptions, FileManager, WriteFlags);
}
