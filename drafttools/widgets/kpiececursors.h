#pragma once

#include <optional>

#include <QCursor>

// The pictures of the piece tools' own cursors: the grain line's head, tail
// and body, an outline edge, a curve and an annotation of a piece. None
// for any other id.
std::optional<QCursor> PieceToolCursor(unsigned id);
