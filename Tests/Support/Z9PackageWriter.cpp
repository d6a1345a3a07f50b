// Zip and ".z9pak" writing with libzip.
#include "Z9PackageWriter.h"

#include "Containers/StringConv.h"
#include "Misc/FileHelper.h"
#include "Z9PackageFormat.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

FZ9PackageEntry FZ9PackageEntry::File(const FString& InName, const FString& Text, int64 InModificationTime)
{
	const std::string Utf8 = ToUtf8(Text);
	TArray<uint8> Bytes(reinterpret_cast<const uint8*>(Utf8.data()), static_cast<int32>(Utf8.size()));
	return File(InName, MoveTemp(Bytes), InModificationTime);
}

FZ9PackageEntry FZ9PackageEntry::File(const FString& InName, TArray<uint8> InData, int64 InModificationTime)
{
	FZ9PackageEntry Entry;
	Entry.Name = InName;
	Entry.Data = MoveTemp(InData);
	Entry.ModificationTime = InModificationTime;
	return Entry;
}

FZ9PackageEntry FZ9PackageEntry::Directory(const FString& InName)
{
	FZ9PackageEntry Entry;
	Entry.Name = InName;
	Entry.bDirectory = true;
	return Entry;
}

bool Z9PackageWriter::WriteZip(const TArray<FZ9PackageEntry>& Entries, TArray<uint8>& OutZip, FString* OutError)
{
	auto Fail = [OutError](const FString& Message)
	{
		if (OutError) *OutError = Message;
		return false;
	};
	char TempName[] = "/tmp/z9zipXXXXXX";
	const int Fd = mkstemp(TempName);
	if (Fd < 0)
	{
		return Fail(TEXT("cannot create a temporary file"));
	}
	close(Fd);
	int ErrorCode = 0;
	zip_t* Archive = zip_open(TempName, ZIP_CREATE | ZIP_TRUNCATE, &ErrorCode);
	if (!Archive)
	{
		unlink(TempName);
		return Fail(TEXT("cannot create the archive"));
	}
	for (const FZ9PackageEntry& Entry : Entries)
	{
		const std::string Name = ToUtf8(Entry.Name);
		zip_int64_t Index;
		if (Entry.bDirectory)
		{
			Index = zip_dir_add(Archive, Name.c_str(), ZIP_FL_ENC_UTF_8);
		}
		else
		{
			zip_source_t* Source = zip_source_buffer(Archive, Entry.Data.GetData(), Entry.Data.Num(), 0);
			Index = Source ? zip_file_add(Archive, Name.c_str(), Source, ZIP_FL_ENC_UTF_8) : -1;
			if (Index < 0 && Source)
			{
				zip_source_free(Source);
			}
			if (Index >= 0 && (Entry.bStored || Entry.Method != 0)
				&& zip_set_file_compression(Archive, static_cast<zip_uint64_t>(Index), Entry.bStored ? ZIP_CM_STORE : Entry.Method, 0) != 0)
			{
				Index = -1;
			}
			if (Index >= 0 && !Entry.Password.IsEmpty()
				&& zip_file_set_encryption(Archive, static_cast<zip_uint64_t>(Index), ZIP_EM_AES_256, ToUtf8(Entry.Password).c_str()) != 0)
			{
				Index = -1;
			}
		}
		if (Index < 0)
		{
			const FString Message = FString::Printf(TEXT("cannot add '%s': %hs"), *Entry.Name, zip_strerror(Archive));
			zip_discard(Archive);
			unlink(TempName);
			return Fail(Message);
		}
		if (Entry.ModificationTime > 0)
		{
			zip_file_set_mtime(Archive, static_cast<zip_uint64_t>(Index), static_cast<time_t>(Entry.ModificationTime), 0);
		}
	}
	if (zip_close(Archive) != 0)
	{
		const FString Message = FString::Printf(TEXT("cannot write the archive: %hs"), zip_strerror(Archive));
		zip_discard(Archive);
		unlink(TempName);
		return Fail(Message);
	}
	OutZip.Reset();
	const bool bRead = FFileHelper::LoadFileToArray(OutZip, UTF8_TO_TCHAR(TempName));
	unlink(TempName);
	return bRead ? true : Fail(TEXT("cannot read the archive back"));
}

bool Z9PackageWriter::IsMethodSupported(int32 Method)
{
	return zip_compression_method_supported(Method, 1) != 0;
}

bool Z9PackageWriter::ReadEntryWithLibzip(const TArray<uint8>& Zip, int32 Index, TArray<uint8>& OutData)
{
	OutData.Reset();
	zip_error_t Error;
	zip_error_init(&Error);
	zip_source_t* Source = zip_source_buffer_create(Zip.GetData(), static_cast<zip_uint64_t>(Zip.Num()), 0, &Error);
	zip_t* Archive = Source ? zip_open_from_source(Source, ZIP_RDONLY, &Error) : nullptr;
	zip_error_fini(&Error);
	if (!Archive)
	{
		if (Source)
		{
			zip_source_free(Source);
		}
		return false;
	}
	bool bOk = false;
	if (zip_file_t* Entry = zip_fopen_index(Archive, static_cast<zip_uint64_t>(Index), 0))
	{
		uint8 Buffer[65536];
		zip_int64_t Read;
		while ((Read = zip_fread(Entry, Buffer, sizeof(Buffer))) > 0)
		{
			OutData.Append(Buffer, static_cast<int32>(Read));
		}
		bOk = Read == 0;
		zip_fclose(Entry);
	}
	zip_discard(Archive);
	return bOk;
}

TArray<uint8> Z9PackageWriter::ScrambleToPak(const TArray<uint8>& Zip)
{
	TArray<uint8> Pak;
	Pak.Append(Z9PackageFormat::Magic, sizeof(Z9PackageFormat::Magic));
	const uint8 Reserved[4] = {1, 0, 0, 0};
	Pak.Append(Reserved, 4);
	Pak.Append(Zip);
	Z9PackageFormat::Scramble(Pak.GetData() + Z9PackageFormat::HeaderSize, Zip.Num());
	return Pak;
}

bool Z9PackageWriter::WritePackageFile(const FString& Path, const TArray<FZ9PackageEntry>& Entries, bool bScrambled, FString* OutError)
{
	TArray<uint8> Zip;
	if (!WriteZip(Entries, Zip, OutError))
	{
		return false;
	}
	const TArray<uint8> Bytes = bScrambled ? ScrambleToPak(Zip) : Zip;
	if (!FFileHelper::SaveArrayToFile(Bytes, *Path))
	{
		if (OutError) *OutError = FString::Printf(TEXT("cannot write '%s'"), *Path);
		return false;
	}
	return true;
}
