"""Lists the id of every test method in the test_*.py modules of one folder, one a line, as
unittest's own discovery finds them. Fails, naming the module, when a test module does not load
or when a test class sits in a module that discovery does not read, so that no test is left out
without a word."""

import importlib
import inspect
import os
import sys
import unittest

PATTERN = "test_*.py"


def test_ids(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from test_ids(item)
        else:
            yield item.id()


def unread_test_classes(folder):
    """Test classes with test methods in modules of `folder` that do not match PATTERN."""
    found = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("test_"):
            continue
        module = importlib.import_module(name[:-3])
        for class_name, value in inspect.getmembers(module, inspect.isclass):
            if (issubclass(value, unittest.TestCase) and value.__module__ == module.__name__
                    and unittest.defaultTestLoader.getTestCaseNames(value)):
                found.append("%s.%s" % (module.__name__, class_name))
    return found


def main(folder):
    folder = os.path.abspath(folder)
    sys.path.insert(0, folder)
    loader = unittest.TestLoader()
    suite = loader.discover(folder, pattern=PATTERN, top_level_dir=folder)
    if loader.errors:
        sys.stderr.write("".join(loader.errors))
        return 1
    ids = sorted(test_ids(suite))
    unread = unread_test_classes(folder)
    if unread:
        sys.stderr.write("test classes outside a %s module, never run: %s\n"
                         % (PATTERN, ", ".join(unread)))
        return 1
    if not ids:
        sys.stderr.write("no tests in %s\n" % folder)
        return 1
    print("\n".join(ids))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
