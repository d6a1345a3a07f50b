/*
 * Turns product records held as JSON objects into Markdown text. A full card has a title line, a
 * line of facts, a bulleted detail list, a quoted and shortened description and a catalog link.
 * The list form shows the first entries as full cards and the rest as one-line links. Fields are
 * read through helpers that return an empty string for missing, null, array or object values, and
 * each card part is left out when its text is empty, so sparse records still give well-formed
 * cards.
 */
#include "Z9McpFormatter.h"

#include "Serialization/JsonTypes.h"
#include "Z9veltaWebBridgeSettings.h"

namespace
{
	// Built once from the configured catalog site address; a product's id is appended to it to
	// form the product's page link.
	const FString CatalogProductPageAddress = FString(Z9veltaWebBridgeSettings::CatalogSiteBaseAddress) + TEXT("/go/product/");

	// Returns a field as text, or empty for an invalid object, a missing key, or a null, array or
	// object value; numbers and booleans come through as the JSON library's string conversion
	// renders them.
	FString FieldAsText(const TSharedPtr<FJsonObject>& Object, const TCHAR* Key)
	{
		FString Text;
		if (!Object.IsValid())
		{
			return Text;
		}
		const TSharedPtr<FJsonValue> Field = Object->TryGetField(Key);
		if (!Field.IsValid() || Field->Type == EJson::Null || Field->Type == EJson::Array || Field->Type == EJson::Object)
		{
			return FString();
		}
		return Object->TryGetStringField(Key, Text) ? Text : FString();
	}

	// Name of the first object in an array field, as in brand and designer lists. For example,
	// [{"name": "A"}, {"name": "B"}] gives A. Later entries are ignored, and a first entry that is
	// not an object gives empty.
	FString FirstElementName(const TSharedPtr<FJsonObject>& Product, const TCHAR* Key)
	{
		const TArray<TSharedPtr<FJsonValue>>* Elements = nullptr;
		if (!Product.IsValid() || !Product->TryGetArrayField(Key, Elements) || !Elements || Elements->Num() == 0)
		{
			return FString();
		}
		const TSharedPtr<FJsonValue>& First = (*Elements)[0];
		const TSharedPtr<FJsonObject>* FirstObject = nullptr;
		if (!First.IsValid() || !First->TryGetObject(FirstObject) || !FirstObject)
		{
			return FString();
		}
		return FieldAsText(*FirstObject, TEXT("name"));
	}

	// The product's name, or asset_name when name is missing or empty.
	FString Title(const TSharedPtr<FJsonObject>& Product)
	{
		const FString Name = FieldAsText(Product, TEXT("name"));
		return Name.IsEmpty() ? FieldAsText(Product, TEXT("asset_name")) : Name;
	}
}

FString FZ9McpFormatter::BrandName(const TSharedPtr<FJsonObject>& Product)
{
	return FirstElementName(Product, TEXT("brand"));
}

FString FZ9McpFormatter::DesignerName(const TSharedPtr<FJsonObject>& Product)
{
	return FirstElementName(Product, TEXT("designed_by"));
}

// Empty when mongo_id is missing, so callers leave out the link.
FString FZ9McpFormatter::CatalogUrl(const TSharedPtr<FJsonObject>& Product)
{
	const FString Id = FieldAsText(Product, TEXT("mongo_id"));
	return Id.IsEmpty() ? FString() : CatalogProductPageAddress + Id;
}

// Joins the positive width, depth and height, in that order, marking the height with H. For
// example, width 200, depth 90 and height 75 give 200 × 90 × H75 cm. Missing, zero or negative
// values are dropped, and if all three are dropped the result is empty. Product must be a valid
// object.
FString FZ9McpFormatter::DimensionsLine(const TSharedPtr<FJsonObject>& Product)
{
	const TSharedPtr<FJsonObject>* Dimensions = nullptr;
	if (!Product->TryGetObjectField(TEXT("dimensions"), Dimensions) || !Dimensions || !Dimensions->IsValid())
	{
		return FString();
	}
	TArray<FString> Parts;
	double Value = 0.0;
	if ((*Dimensions)->TryGetNumberField(TEXT("width"), Value) && Value > 0.0)
	{
		Parts.Add(FString::Printf(TEXT("%g"), Value));
	}
	if ((*Dimensions)->TryGetNumberField(TEXT("depth"), Value) && Value > 0.0)
	{
		Parts.Add(FString::Printf(TEXT("%g"), Value));
	}
	if ((*Dimensions)->TryGetNumberField(TEXT("height"), Value) && Value > 0.0)
	{
		Parts.Add(FString::Printf(TEXT("H%g"), Value));
	}
	return Parts.Num() == 0 ? FString() : FString::Join(Parts, TEXT(" × ")) + TEXT(" cm");
}

// Accepts materials either as a plain string, returned as is, or as an array whose string entries
// are joined with commas; non-string entries are skipped. Product must be a valid object.
FString FZ9McpFormatter::MaterialsLine(const TSharedPtr<FJsonObject>& Product)
{
	const FString AsText = FieldAsText(Product, TEXT("materials"));
	if (!AsText.IsEmpty())
	{
		return AsText;
	}
	const TArray<TSharedPtr<FJsonValue>>* Materials = nullptr;
	if (!Product->TryGetArrayField(TEXT("materials"), Materials) || !Materials)
	{
		return FString();
	}
	TArray<FString> Names;
	for (const TSharedPtr<FJsonValue>& Material : *Materials)
	{
		if (Material.IsValid() && Material->Type == EJson::String)
		{
			Names.Add(Material->AsString());
		}
	}
	return FString::Join(Names, TEXT(", "));
}

// Shortens Text to at most MaxLength characters plus an ellipsis, backing up to the last space
// when that space lies within the final 40 characters of the cut. With MaxLength 280, a space at
// index 270 leaves 270 characters, while a last space at 200 keeps all 280 and cuts mid-word.
FString FZ9McpFormatter::Truncate(const FString& Text, int32 MaxLength)
{
	if (Text.Len() <= MaxLength)
	{
		return Text;
	}
	FString Cut = MaxLength > 0 ? Text.Left(MaxLength) : FString();
	int32 LastSpace = INDEX_NONE;
	if (Cut.FindLastChar(TEXT(' '), LastSpace) && LastSpace > MaxLength - 40)
	{
		Cut = Cut.Left(LastSpace);
	}
	return Cut + TEXT("…");
}

// Builds the Markdown card. The title line is always present, falling back to Product, and each
// other part appears only when it has text. Sections are separated by blank lines, and the
// description is trimmed and cut to 280 characters before being quoted.
FString FZ9McpFormatter::ProductCard(const TSharedPtr<FJsonObject>& Product)
{
	if (!Product.IsValid())
	{
		return TEXT("_No product._");
	}
	FString Name = Title(Product);
	if (Name.IsEmpty())
	{
		Name = TEXT("Product");
	}
	const FString Brand = BrandName(Product);
	const FString Designer = DesignerName(Product);

	TArray<FString> Lines;
	Lines.Add(FString::Printf(TEXT("### %s%s"), *Name, Brand.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(" — %s"), *Brand)));

	TArray<FString> Facts;
	const FString Year = FieldAsText(Product, TEXT("year"));
	const FString Collection = FieldAsText(Product, TEXT("collection"));
	if (!Designer.IsEmpty()) Facts.Add(FString::Printf(TEXT("Designer: **%s**"), *Designer));
	if (!Year.IsEmpty()) Facts.Add(FString::Printf(TEXT("Year: **%s**"), *Year));
	if (!Collection.IsEmpty()) Facts.Add(FString::Printf(TEXT("Collection: **%s**"), *Collection));
	if (Facts.Num() > 0)
	{
		Lines.Add(FString::Join(Facts, TEXT(" · ")));
	}

	TArray<FString> Details;
	const FString Dimensions = DimensionsLine(Product);
	const FString Materials = MaterialsLine(Product);
	const FString Category = FieldAsText(Product, TEXT("category"));
	if (!Dimensions.IsEmpty()) Details.Add(FString::Printf(TEXT("- **Dimensions** — %s"), *Dimensions));
	if (!Materials.IsEmpty()) Details.Add(FString::Printf(TEXT("- **Materials** — %s"), *Materials));
	if (!Category.IsEmpty()) Details.Add(FString::Printf(TEXT("- **Category** — %s"), *Category));
	if (Details.Num() > 0)
	{
		Lines.Add(FString());
		Lines.Append(Details);
	}

	const FString Description = FieldAsText(Product, TEXT("description"));
	if (!Description.IsEmpty())
	{
		Lines.Add(FString());
		Lines.Add(FString::Printf(TEXT("> %s"), *Truncate(Description.TrimStartAndEnd(), 280)));
	}

	const FString Url = CatalogUrl(Product);
	if (!Url.IsEmpty())
	{
		Lines.Add(FString());
		Lines.Add(FString::Printf(TEXT("[View on Z9VELTA catalog →](%s)"), *Url));
	}
	return FString::Join(Lines, TEXT("\n"));
}

// Renders up to MaxFullCards products as full cards separated by rules, and the rest as compact
// one-line entries that carry a link when the product has an id. Example: 5 products with
// MaxFullCards 2 give two cards, then the line _3 more results (compact):_ and three entries.
FString FZ9McpFormatter::ProductListCards(const TArray<TSharedPtr<FJsonValue>>& Products, int32 MaxFullCards)
{
	if (Products.Num() == 0)
	{
		return TEXT("_No products found._");
	}
	// The clamp turns a negative limit into zero and keeps a limit above the count from reading
	// past the end; with zero full cards, the output starts with the separator.
	const int32 FullCount = FMath::Clamp(MaxFullCards, 0, Products.Num());
	TArray<FString> Cards;
	for (int32 Index = 0; Index < FullCount; ++Index)
	{
		const TSharedPtr<FJsonValue>& Entry = Products[Index];
		// A null entry in the full part produces no card, while a non-object entry produces the
		// _No product._ card.
		if (!Entry.IsValid())
		{
			continue;
		}
		const TSharedPtr<FJsonObject>* Object = nullptr;
		Cards.Add(ProductCard(Entry->TryGetObject(Object) && Object ? *Object : TSharedPtr<FJsonObject>()));
	}
	FString Result = FString::Join(Cards, TEXT("\n\n---\n\n"));
	const int32 Remaining = Products.Num() - FullCount;
	if (Remaining <= 0)
	{
		return Result;
	}
	TArray<FString> Compact;
	for (int32 Index = FullCount; Index < Products.Num(); ++Index)
	{
		const TSharedPtr<FJsonValue>& Entry = Products[Index];
		const TSharedPtr<FJsonObject>* ObjectPtr = nullptr;
		// A null or non-object entry here becomes an empty object pointer, giving a line with an
		// empty label and no link.
		const TSharedPtr<FJsonObject> Object = Entry.IsValid() && Entry->TryGetObject(ObjectPtr) && ObjectPtr ? *ObjectPtr : TSharedPtr<FJsonObject>();
		const FString Brand = BrandName(Object);
		const FString Label = Brand.IsEmpty() ? Title(Object) : FString::Printf(TEXT("%s — %s"), *Title(Object), *Brand);
		const FString Url = CatalogUrl(Object);
		Compact.Add(Url.IsEmpty() ? FString::Printf(TEXT("- %s"), *Label) : FString::Printf(TEXT("- [%s](%s)"), *Label, *Url));
	}
	return Result + FString::Printf(TEXT("\n\n---\n\n_%d more result%s (compact):_\n%s"), Remaining, Remaining == 1 ? TEXT("") : TEXT("s"), *FString::Join(Compact, TEXT("\n")));
}
