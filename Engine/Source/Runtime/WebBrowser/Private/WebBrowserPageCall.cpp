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
		/** Passes the reader's events on, and stops the reader when arrays and objects nest deeper than the limit. */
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
			bool String(const char* Text, rapidjson::SizeType Length, bool bCopy) { return Inner.String(Text, Length, bCopy); }
			bool Key(const char* Text, rapidjson::SizeType Length, bool bCopy) { return Inner.Key(Text, Length, bCopy); }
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
				return !Reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseFullPrecisionFlag>(Input, Limited).IsError();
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
