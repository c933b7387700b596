/*
 * Parses JSON text for tests, failing the test non-fatally on bad input.
 */
#include "JsonText.h"

#include <gtest/gtest.h>
#include <json/reader.h>

Json::Value parseJsonText(const std::string& text) {
	Json::Value value;
	Json::Reader reader;
	EXPECT_TRUE(reader.parse(text, value)) << reader.getFormattedErrorMessages() << text;
	return value;
}
