#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "GenericPlatform/ICursor.h"

class FZ9veltaWebBridgeModule;

/** Catches Alt+R before any widget and runs the module's product-details action. */
class Z9VELTAWEBBRIDGE_API FZ9InputProcessor : public IInputProcessor
{
public:
	explicit FZ9InputProcessor(FZ9veltaWebBridgeModule* InOwner) : Owner(InOwner) {}
	virtual ~FZ9InputProcessor() override = default;

	virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override {}
	virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;

private:
	/** The module that registers this pre-processor; it unregisters it before it goes. */
	FZ9veltaWebBridgeModule* Owner = nullptr;
};
