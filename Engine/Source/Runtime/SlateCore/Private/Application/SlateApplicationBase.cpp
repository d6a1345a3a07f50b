// FSlateApplicationBase: the current application instance.
#include "Application/SlateApplicationBase.h"

#include "Rendering/SlateRenderer.h"

TSharedPtr<FSlateApplicationBase> FSlateApplicationBase::CurrentBaseApplication;

FSlateApplicationBase::FSlateApplicationBase() : Renderer(MakeShared<FSlateRenderer>())
{
}

FSlateApplicationBase::~FSlateApplicationBase() = default;
