// The tests' shared precompiled header: the libraries' one and GoogleTest.
#pragma once
#include "library_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
