// Fuzzes the browser's page-call text: any text must be refused or give a call object no deeper than the limit,
// whose JSON, written again behind the same number, reads back to a call of the same shape.
#include "WebBrowserPageCall.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace UE::WebBrowser::Private;

namespace
{
	void Require(bool bCondition, const char* What)
	{
		if (!bCondition)
		{
			std::fprintf(stderr, "BrowserPageCallFuzz: %s\n", What);
			std::abort();
		}
	}

	std::string Write(const rapidjson::Value& Value)
	{
		rapidjson::StringBuffer Buffer;
		rapidjson::Writer<rapidjson::StringBuffer> Writer(Buffer);
		Require(Value.Accept(Writer), "the call does not write back");
		return std::string(Buffer.GetString(), Buffer.GetSize());
	}

	/** The call's JSON with every number written as "0", walked without recursion. */
	std::string Shape(const rapidjson::Value& Root)
	{
		std::string Out;
		std::vector<const rapidjson::Value*> Pending{&Root};
		while (!Pending.empty())
		{
			const rapidjson::Value* Value = Pending.back();
			Pending.pop_back();
			if (Value == nullptr)
			{
				Out += ")";
			}
			else if (Value->IsNumber())
			{
				Out += "0,";
			}
			else if (Value->IsArray() || Value->IsObject())
			{
				Out += Value->IsArray() ? "[(" : "{(";
				Pending.push_back(nullptr);
				if (Value->IsArray())
				{
					for (rapidjson::SizeType Index = Value->Size(); Index > 0; --Index)
					{
						Pending.push_back(&(*Value)[Index - 1]);
					}
				}
				else
				{
					for (auto Member = Value->MemberEnd(); Member != Value->MemberBegin();)
					{
						--Member;
						Pending.push_back(&Member->value);
						Pending.push_back(&Member->name);
					}
				}
			}
			else
			{
				Out += Write(*Value) + ",";
			}
		}
		return Out;
	}

	/** The deepest nesting of arrays and objects in Value, walked without recursion. */
	int Depth(const rapidjson::Value& Root)
	{
		int Deepest = 0;
		std::vector<std::pair<const rapidjson::Value*, int>> Pending{{&Root, 0}};
		while (!Pending.empty())
		{
			const auto [Value, Above] = Pending.back();
			Pending.pop_back();
			if (Value->IsArray())
			{
				Deepest = Above + 1 > Deepest ? Above + 1 : Deepest;
				for (const rapidjson::Value& Element : Value->GetArray())
				{
					Pending.emplace_back(&Element, Above + 1);
				}
			}
			else if (Value->IsObject())
			{
				Deepest = Above + 1 > Deepest ? Above + 1 : Deepest;
				for (const auto& Member : Value->GetObject())
				{
					Pending.emplace_back(&Member.value, Above + 1);
				}
			}
		}
		return Deepest;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	FPageCall Call;
	const bool bUnderstood = ParsePageCall(reinterpret_cast<const char*>(Data), Size, Call);
	if (!bUnderstood)
	{
		Require(Call.Call.IsNull(), "a refused call left a call object");
		return 0;
	}
	Require(Call.Id > 0, "an understood call has no number");
	Require(Call.Call.IsObject(), "an understood call is not an object");
	Require(Depth(Call.Call) <= PageCallMaxDepth, "an understood call nests deeper than the limit");

	// Numbers may come back a unit in the last place apart: the shape, the names and the strings must not.
	const std::string Again = std::to_string(Call.Id) + " " + Write(Call.Call);
	FPageCall Reread;
	Require(ParsePageCall(Again.data(), Again.size(), Reread), "the written call is not understood");
	Require(Reread.Id == Call.Id && Shape(Reread.Call) == Shape(Call.Call), "the written call reads back to another call");
	return 0;
}
