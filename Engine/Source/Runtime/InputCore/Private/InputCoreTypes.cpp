// The EKeys table and FKey's display names.
#include "InputCoreTypes.h"

#include <ostream>

#define UE_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));

UE_DEFINE_KEY(AnyKey)
UE_DEFINE_KEY(MouseX)
UE_DEFINE_KEY(MouseY)
UE_DEFINE_KEY(MouseScrollUp)
UE_DEFINE_KEY(MouseScrollDown)
UE_DEFINE_KEY(MouseWheelAxis)
UE_DEFINE_KEY(LeftMouseButton)
UE_DEFINE_KEY(RightMouseButton)
UE_DEFINE_KEY(MiddleMouseButton)
UE_DEFINE_KEY(ThumbMouseButton)
UE_DEFINE_KEY(ThumbMouseButton2)
UE_DEFINE_KEY(BackSpace)
UE_DEFINE_KEY(Tab)
UE_DEFINE_KEY(Enter)
UE_DEFINE_KEY(Pause)
UE_DEFINE_KEY(CapsLock)
UE_DEFINE_KEY(Escape)
UE_DEFINE_KEY(SpaceBar)
UE_DEFINE_KEY(PageUp)
UE_DEFINE_KEY(PageDown)
UE_DEFINE_KEY(End)
UE_DEFINE_KEY(Home)
UE_DEFINE_KEY(Left)
UE_DEFINE_KEY(Up)
UE_DEFINE_KEY(Right)
UE_DEFINE_KEY(Down)
UE_DEFINE_KEY(Insert)
UE_DEFINE_KEY(Delete)
UE_DEFINE_KEY(Zero)
UE_DEFINE_KEY(One)
UE_DEFINE_KEY(Two)
UE_DEFINE_KEY(Three)
UE_DEFINE_KEY(Four)
UE_DEFINE_KEY(Five)
UE_DEFINE_KEY(Six)
UE_DEFINE_KEY(Seven)
UE_DEFINE_KEY(Eight)
UE_DEFINE_KEY(Nine)
UE_DEFINE_KEY(A)
UE_DEFINE_KEY(B)
UE_DEFINE_KEY(C)
UE_DEFINE_KEY(D)
UE_DEFINE_KEY(E)
UE_DEFINE_KEY(F)
UE_DEFINE_KEY(G)
UE_DEFINE_KEY(H)
UE_DEFINE_KEY(I)
UE_DEFINE_KEY(J)
UE_DEFINE_KEY(K)
UE_DEFINE_KEY(L)
UE_DEFINE_KEY(M)
UE_DEFINE_KEY(N)
UE_DEFINE_KEY(O)
UE_DEFINE_KEY(P)
UE_DEFINE_KEY(Q)
UE_DEFINE_KEY(R)
UE_DEFINE_KEY(S)
UE_DEFINE_KEY(T)
UE_DEFINE_KEY(U)
UE_DEFINE_KEY(V)
UE_DEFINE_KEY(W)
UE_DEFINE_KEY(X)
UE_DEFINE_KEY(Y)
UE_DEFINE_KEY(Z)
UE_DEFINE_KEY(NumPadZero)
UE_DEFINE_KEY(NumPadOne)
UE_DEFINE_KEY(NumPadTwo)
UE_DEFINE_KEY(NumPadThree)
UE_DEFINE_KEY(NumPadFour)
UE_DEFINE_KEY(NumPadFive)
UE_DEFINE_KEY(NumPadSix)
UE_DEFINE_KEY(NumPadSeven)
UE_DEFINE_KEY(NumPadEight)
UE_DEFINE_KEY(NumPadNine)
UE_DEFINE_KEY(Multiply)
UE_DEFINE_KEY(Add)
UE_DEFINE_KEY(Subtract)
UE_DEFINE_KEY(Decimal)
UE_DEFINE_KEY(Divide)
UE_DEFINE_KEY(F1)
UE_DEFINE_KEY(F2)
UE_DEFINE_KEY(F3)
UE_DEFINE_KEY(F4)
UE_DEFINE_KEY(F5)
UE_DEFINE_KEY(F6)
UE_DEFINE_KEY(F7)
UE_DEFINE_KEY(F8)
UE_DEFINE_KEY(F9)
UE_DEFINE_KEY(F10)
UE_DEFINE_KEY(F11)
UE_DEFINE_KEY(F12)
UE_DEFINE_KEY(NumLock)
UE_DEFINE_KEY(ScrollLock)
UE_DEFINE_KEY(LeftShift)
UE_DEFINE_KEY(RightShift)
UE_DEFINE_KEY(LeftControl)
UE_DEFINE_KEY(RightControl)
UE_DEFINE_KEY(LeftAlt)
UE_DEFINE_KEY(RightAlt)
UE_DEFINE_KEY(LeftCommand)
UE_DEFINE_KEY(RightCommand)
UE_DEFINE_KEY(Semicolon)
UE_DEFINE_KEY(Equals)
UE_DEFINE_KEY(Comma)
UE_DEFINE_KEY(Underscore)
UE_DEFINE_KEY(Hyphen)
UE_DEFINE_KEY(Period)
UE_DEFINE_KEY(Slash)
UE_DEFINE_KEY(Tilde)
UE_DEFINE_KEY(LeftBracket)
UE_DEFINE_KEY(Backslash)
UE_DEFINE_KEY(RightBracket)
UE_DEFINE_KEY(Apostrophe)

#undef UE_DEFINE_KEY

const FKey EKeys::Invalid(NAME_None);

namespace
{
	struct FKeyDisplayNames
	{
		const FKey* Key;
		const TCHAR* LongName;
		const TCHAR* ShortName;
	};

	const FKeyDisplayNames* FindDisplayNames(const FKey& Key)
	{
		static const FKeyDisplayNames Table[] = {
			{&EKeys::LeftShift, TEXT("Left Shift"), TEXT("Shift")},
			{&EKeys::RightShift, TEXT("Right Shift"), TEXT("Shift")},
			{&EKeys::LeftControl, TEXT("Left Ctrl"), TEXT("Ctrl")},
			{&EKeys::RightControl, TEXT("Right Ctrl"), TEXT("Ctrl")},
			{&EKeys::LeftAlt, TEXT("Left Alt"), TEXT("Alt")},
			{&EKeys::RightAlt, TEXT("Right Alt"), TEXT("Alt")},
			{&EKeys::LeftCommand, TEXT("Left Cmd"), TEXT("Cmd")},
			{&EKeys::RightCommand, TEXT("Right Cmd"), TEXT("Cmd")},
			{&EKeys::SpaceBar, TEXT("Space Bar"), TEXT("Space")},
			{&EKeys::BackSpace, TEXT("Backspace"), TEXT("Backspace")},
			{&EKeys::PageUp, TEXT("Page Up"), TEXT("Page Up")},
			{&EKeys::PageDown, TEXT("Page Down"), TEXT("Page Down")},
			{&EKeys::CapsLock, TEXT("Caps Lock"), TEXT("Caps")},
			{&EKeys::NumLock, TEXT("Num Lock"), TEXT("Num Lock")},
			{&EKeys::ScrollLock, TEXT("Scroll Lock"), TEXT("Scroll Lock")},
			{&EKeys::LeftMouseButton, TEXT("Left Mouse Button"), TEXT("LMB")},
			{&EKeys::RightMouseButton, TEXT("Right Mouse Button"), TEXT("RMB")},
			{&EKeys::MiddleMouseButton, TEXT("Middle Mouse Button"), TEXT("MMB")},
			{&EKeys::Zero, TEXT("0"), TEXT("0")},
			{&EKeys::One, TEXT("1"), TEXT("1")},
			{&EKeys::Two, TEXT("2"), TEXT("2")},
			{&EKeys::Three, TEXT("3"), TEXT("3")},
			{&EKeys::Four, TEXT("4"), TEXT("4")},
			{&EKeys::Five, TEXT("5"), TEXT("5")},
			{&EKeys::Six, TEXT("6"), TEXT("6")},
			{&EKeys::Seven, TEXT("7"), TEXT("7")},
			{&EKeys::Eight, TEXT("8"), TEXT("8")},
			{&EKeys::Nine, TEXT("9"), TEXT("9")},
			{&EKeys::Semicolon, TEXT(";"), TEXT(";")},
			{&EKeys::Equals, TEXT("="), TEXT("=")},
			{&EKeys::Comma, TEXT(","), TEXT(",")},
			{&EKeys::Hyphen, TEXT("-"), TEXT("-")},
			{&EKeys::Underscore, TEXT("_"), TEXT("_")},
			{&EKeys::Period, TEXT("."), TEXT(".")},
			{&EKeys::Slash, TEXT("/"), TEXT("/")},
			{&EKeys::Tilde, TEXT("`"), TEXT("`")},
			{&EKeys::LeftBracket, TEXT("["), TEXT("[")},
			{&EKeys::Backslash, TEXT("\\"), TEXT("\\")},
			{&EKeys::RightBracket, TEXT("]"), TEXT("]")},
			{&EKeys::Apostrophe, TEXT("'"), TEXT("'")},
		};
		for (const FKeyDisplayNames& Entry : Table)
		{
			if (*Entry.Key == Key)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	const FKey* const GModifierKeys[] = {
		&EKeys::LeftShift, &EKeys::RightShift, &EKeys::LeftControl, &EKeys::RightControl,
		&EKeys::LeftAlt, &EKeys::RightAlt, &EKeys::LeftCommand, &EKeys::RightCommand,
	};

	const FKey* const GMouseButtons[] = {
		&EKeys::LeftMouseButton, &EKeys::RightMouseButton, &EKeys::MiddleMouseButton,
		&EKeys::ThumbMouseButton, &EKeys::ThumbMouseButton2,
	};
}

FText FKey::GetDisplayName(const bool bLongDisplayName) const
{
	if (const FKeyDisplayNames* Names = FindDisplayNames(*this))
	{
		return FText::FromString(bLongDisplayName ? Names->LongName : Names->ShortName);
	}
	return FText::FromString(KeyName.ToString());
}

bool FKey::IsModifierKey() const
{
	for (const FKey* Key : GModifierKeys)
	{
		if (*Key == *this) return true;
	}
	return false;
}

bool FKey::IsMouseButton() const
{
	for (const FKey* Key : GMouseButtons)
	{
		if (*Key == *this) return true;
	}
	return false;
}

bool FKey::IsGamepadKey() const
{
	return KeyName.ToString().StartsWith(TEXT("Gamepad_"));
}

void PrintTo(const FKey& Key, std::ostream* Stream)
{
	*Stream << Key.ToString();
}
