// Memory archives: writer, buffer, reader past the end.
#include "Serialization/BufferArchive.h"
#include "Serialization/MemoryReader.h"

#include <gtest/gtest.h>

TEST(MemoryArchive, BufferArchiveWritesAndReaderReadsBack)
{
	FBufferArchive Writer;
	int32 Number = -7;
	FString Text = TEXT("t\u00e9xt");
	bool bFlag = true;
	Writer << Number << Text << bFlag;
	EXPECT_TRUE(Writer.IsSaving());
	EXPECT_EQ(Writer.Num(), 4 + 4 + 10 + 4);

	const TArray<uint8> Bytes(Writer);
	FMemoryReader Reader(Bytes);
	int32 ReadNumber = 0;
	FString ReadText;
	bool bReadFlag = false;
	Reader << ReadNumber << ReadText << bReadFlag;
	EXPECT_FALSE(Reader.IsError());
	EXPECT_EQ(ReadNumber, -7);
	EXPECT_EQ(ReadText, Text);
	EXPECT_TRUE(bReadFlag);
	EXPECT_TRUE(Reader.AtEnd());

	int32 PastTheEnd = 5;
	Reader << PastTheEnd;
	EXPECT_TRUE(Reader.IsError());
	EXPECT_EQ(PastTheEnd, 0);
}

TEST(MemoryArchive, ReaderSeeksAndWriterCanAppend)
{
	TArray<uint8> Bytes = { 1, 2 };
	FMemoryWriter Appender(Bytes, false, true);
	uint8 Three = 3;
	Appender << Three;
	EXPECT_EQ(Bytes, (TArray<uint8>{ 1, 2, 3 }));
	FMemoryReader Reader(Bytes);
	Reader.Seek(2);
	uint8 Value = 0;
	Reader << Value;
	EXPECT_EQ(Value, 3);
	EXPECT_EQ(Reader.Tell(), 3);
}
