// Reads a page's call text without recursion: the JSON reader runs iteratively and stops at the depth limit.
#include "WebBrowserPageCall.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstring>

namespace UE::WebBrowser::Private
{
	namespace
	{
		/**
		 * True when Text is well-formed UTF-8 (RFC 3629): no surrogate code points, no overlong or truncated sequences.
		 * The reader decodes a lone low surrogate escape ("\\udc00") into such bytes instead of refusing it.
		 */
		bool IsWellFormedUtf8(const char* Text, size_t Length)
		{
			const unsigned char* Bytes = reinterpret_cast<const unsigned char*>(Text);
			size_t Index = 0;
			while (Index < Length)
			{
				const unsigned char Lead = Bytes[Index];
				size_t Count = 0;
				unsigned char Low = 0x80;
				unsigned char High = 0xBF;
				if (Lead < 0x80)
				{
					++Index;
					continue;
				}
				if (Lead >= 0xC2 && Lead <= 0xDF) { Count = 1; }
				else if (Lead == 0xE0) { Count = 2; Low = 0xA0; }
				else if (Lead == 0xED) { Count = 2; High = 0x9F; }
				else if (Lead >= 0xE1 && Lead <= 0xEF) { Count = 2; }
				else if (Lead == 0xF0) { Count = 3; Low = 0x90; }
				else if (Lead >= 0xF1 && Lead <= 0xF3) { Count = 3; }
				else if (Lead == 0xF4) { Count = 3; High = 0x8F; }
				else { return false; }
				if (Length - Index <= Count)
				{
					return false;
				}
				for (size_t Next = 1; Next <= Count; ++Next)
				{
					const unsigned char Byte = Bytes[Index + Next];
					if (Byte < (Next == 1 ? Low : 0x80) || Byte > (Next == 1 ? High : 0xBF))
					{
						return false;
					}
				}
				Index += Count + 1;
			}
			return true;
		}

		/**
		 * Passes the reader's events on; stops the reader when arrays and objects nest deeper than the limit or a string
		 * is not well-formed UTF-8.
		 */
		template <typename THandler>
		class TDepthLimitedHandler
		{
		public:
			explicit TDepthLimitedHandler(THandler& InInner) : Inner(InInner) {}

			bool Null() { return Inner.Null(); }
			bool Bool(bool bValue) { return Inner.Bool(bValue); }
			bool Int(int Value) { return Inner.Int(Value); }
			bool Uint(unsigned Value) { return Inner.Uint(Value); }
			bool Int64(int64_t Value) { return Inner.Int64(Value); }
			bool Uint64(uint64_t Value) { return Inner.Uint64(Value); }
			bool Double(double Value) { return Inner.Double(Value); }
			bool RawNumber(const char* Text, rapidjson::SizeType Length, bool bCopy) { return Inner.RawNumber(Text, Length, bCopy); }
			bool String(const char* Text, rapidjson::SizeType Length, bool bCopy) { return IsWellFormedUtf8(Text, Length) && Inner.String(Text, Length, bCopy); }
			bool Key(const char* Text, rapidjson::SizeType Length, bool bCopy) { return IsWellFormedUtf8(Text, Length) && Inner.Key(Text, Length, bCopy); }
			bool StartObject() { return Enter() && Inner.StartObject(); }
			bool EndObject(rapidjson::SizeType Count) { --Depth; return Inner.EndObject(Count); }
			bool StartArray() { return Enter() && Inner.StartArray(); }
			bool EndArray(rapidjson::SizeType Count) { --Depth; return Inner.EndArray(Count); }

		private:
			bool Enter() { return ++Depth <= PageCallMaxDepth; }

			THandler& Inner;
			int Depth = 0;
		};

		/** Feeds the document from the text, for rapidjson::Document::Populate. */
		struct FCallTextGenerator
		{
			const char* Text;
			size_t Length;

			template <typename THandler>
			bool operator()(THandler& Handler) const
			{
				TDepthLimitedHandler<THandler> Limited(Handler);
				rapidjson::MemoryStream Memory(Text, Length);
				rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> Input(Memory);
				rapidjson::Reader Reader;
				return !Reader.Parse<rapidjson::kParseIterativeFlag>(Input, Limited).IsError();
			}
		};
	}

	bool ParsePageCall(const char* Text, size_t Length, FPageCall& Out)
	{
		Out.Id = 0;
		Out.Call.SetNull();
		// The page numbers its calls from 1; fifteen digits are more calls than a page makes.
		size_t Digits = 0;
		int64_t Id = 0;
		while (Digits < Length && Digits < 15 && Text[Digits] >= '0' && Text[Digits] <= '9')
		{
			Id = Id * 10 + (Text[Digits] - '0');
			++Digits;
		}
		if (Digits == 0 || Digits == Length || Text[Digits] != ' ' || Id == 0)
		{
			return false;
		}
		Out.Id = Id;
		// The reader takes a NUL byte for the end of the text; JSON has none outside strings, where it is escaped.
		if (std::memchr(Text, 0, Length) != nullptr)
		{
			return false;
		}
		FCallTextGenerator Generator{Text + Digits + 1, Length - Digits - 1};
		rapidjson::Document Call;
		Call.Populate(Generator);
		if (!Call.IsObject())
		{
			return false;
		}
		Out.Call.Swap(Call);
		return true;
	}
}
