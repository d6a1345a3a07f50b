// ISlateMetaData and FTagMetaData: typed data attached to widgets (tags for tutorials, automation and tests).
#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"

class ISlateMetaData
{
public:
	virtual ~ISlateMetaData() = default;

	template <class MetaDataType>
	bool IsOfType() const
	{
		return IsOfTypeImpl(MetaDataType::GetTypeId());
	}

	virtual bool IsOfTypeImpl(const FName& Type) const { return false; }
};

/** Declares a metadata type's id; place it in the public section of an ISlateMetaData subclass. */
#define SLATE_METADATA_TYPE(TYPE, BASE) \
	static const FName& GetTypeId() \
	{ \
		static FName Type(TEXT(#TYPE)); \
		return Type; \
	} \
	virtual bool IsOfTypeImpl(const FName& Type) const override \
	{ \
		return GetTypeId() == Type || BASE::IsOfTypeImpl(Type); \
	}

/** Names a widget so that it can be found in a widget tree. */
class FTagMetaData : public ISlateMetaData
{
public:
	SLATE_METADATA_TYPE(FTagMetaData, ISlateMetaData)

	explicit FTagMetaData(FName InTag) : Tag(InTag) {}

	FName Tag;
};
