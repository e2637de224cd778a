/*
 * Interface for things that can be shown and hidden, either way instantly on request.
 */
#pragma once

class IShowHide {
public:
    virtual ~IShowHide() = default;
    virtual void Show(bool instant) = 0;
    virtual void Hide(bool instant) = 0;
};
