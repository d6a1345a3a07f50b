// Code generator of the reflection tool: body macros, registration code, property descriptors and function thunks.
#include "CodeGenerator.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

namespace HeaderTool
{
	namespace
	{
		std::string ToLower(std::string S)
		{
			for (char& C : S)
			{
				C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
			}
			return S;
		}

		// A C++ TEXT("...") literal holding Value.
		std::string Literal(const std::string& Value)
		{
			std::string Out = "TEXT(\"";
			for (unsigned char C : Value)
			{
				switch (C)
				{
				case '\\': Out += "\\\\"; break;
				case '"': Out += "\\\""; break;
				case '\n': Out += "\\n"; break;
				case '\r': Out += "\\r"; break;
				case '\t': Out += "\\t"; break;
				case '?': Out += "\\?"; break;
				default:
					if (C < 0x20)
					{
						char Buffer[8];
						std::snprintf(Buffer, sizeof(Buffer), "\\x%02x", C);
						Out += Buffer;
						Out += "\" TEXT(\"";  // end the hex escape
					}
					else
					{
						Out += static_cast<char>(C);
					}
					break;
				}
			}
			return Out + "\")";
		}

		std::string StripPrefix(const std::string& Name)
		{
			return Name.size() > 1 ? Name.substr(1) : Name;
		}

		std::string Join(const std::vector<std::string>& Parts, const std::string& Separator)
		{
			std::string Out;
			for (size_t I = 0; I < Parts.size(); ++I)
			{
				Out += (I ? Separator : "") + Parts[I];
			}
			return Out;
		}

		std::string FlagsExpr(const char* EnumType, const std::vector<std::string>& Flags, const char* None)
		{
			if (Flags.empty())
			{
				return None;
			}
			return std::string(EnumType) + "(" + Join(Flags, " | ") + ")";
		}

		void AddUnique(std::vector<std::string>& Flags, const std::string& Flag)
		{
			if (std::find(Flags.begin(), Flags.end(), Flag) == Flags.end())
			{
				Flags.push_back(Flag);
			}
		}

		std::vector<std::string> PropertyFlags(const FPropertyDecl& Prop)
		{
			std::vector<std::string> Flags;
			for (const FSpecifier& Specifier : Prop.Specifiers)
			{
				const std::string Key = ToLower(Specifier.Key);
				if (Key == "editanywhere") { AddUnique(Flags, "CPF_Edit"); }
				else if (Key == "editinstanceonly") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_DisableEditOnTemplate"); }
				else if (Key == "editdefaultsonly") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_DisableEditOnInstance"); }
				else if (Key == "visibleanywhere") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_EditConst"); }
				else if (Key == "visibleinstanceonly") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_EditConst"); AddUnique(Flags, "CPF_DisableEditOnTemplate"); }
				else if (Key == "visibledefaultsonly") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_EditConst"); AddUnique(Flags, "CPF_DisableEditOnInstance"); }
				else if (Key == "blueprintreadwrite") { AddUnique(Flags, "CPF_BlueprintVisible"); }
				else if (Key == "blueprintreadonly") { AddUnique(Flags, "CPF_BlueprintVisible"); AddUnique(Flags, "CPF_BlueprintReadOnly"); }
				else if (Key == "blueprintassignable") { AddUnique(Flags, "CPF_BlueprintAssignable"); }
				else if (Key == "blueprintcallable") { AddUnique(Flags, "CPF_BlueprintCallable"); }
				else if (Key == "blueprintauthorityonly") { AddUnique(Flags, "CPF_BlueprintAuthorityOnly"); }
				else if (Key == "config") { AddUnique(Flags, "CPF_Config"); }
				else if (Key == "globalconfig") { AddUnique(Flags, "CPF_Config"); AddUnique(Flags, "CPF_GlobalConfig"); }
				else if (Key == "transient") { AddUnique(Flags, "CPF_Transient"); }
				else if (Key == "duplicatetransient") { AddUnique(Flags, "CPF_DuplicateTransient"); }
				else if (Key == "nonpieduplicatetransient") { AddUnique(Flags, "CPF_NonPIEDuplicateTransient"); }
				else if (Key == "textexporttransient") { AddUnique(Flags, "CPF_TextExportTransient"); }
				else if (Key == "savegame") { AddUnique(Flags, "CPF_SaveGame"); }
				else if (Key == "instanced") { AddUnique(Flags, "CPF_PersistentInstance"); AddUnique(Flags, "CPF_ExportObject"); AddUnique(Flags, "CPF_InstancedReference"); }
				else if (Key == "export") { AddUnique(Flags, "CPF_ExportObject"); }
				else if (Key == "noclear") { AddUnique(Flags, "CPF_NoClear"); }
				else if (Key == "editfixedsize") { AddUnique(Flags, "CPF_EditFixedSize"); }
				else if (Key == "advanceddisplay") { AddUnique(Flags, "CPF_AdvancedDisplay"); }
				else if (Key == "simpledisplay") { AddUnique(Flags, "CPF_SimpleDisplay"); }
				else if (Key == "assetregistrysearchable") { AddUnique(Flags, "CPF_AssetRegistrySearchable"); }
				else if (Key == "interp") { AddUnique(Flags, "CPF_Edit"); AddUnique(Flags, "CPF_BlueprintVisible"); AddUnique(Flags, "CPF_Interp"); }
				else if (Key == "nontransactional") { AddUnique(Flags, "CPF_NonTransactional"); }
				else if (Key == "skipserialization") { AddUnique(Flags, "CPF_SkipSerialization"); }
				else if (Key == "replicated" || Key == "replicatedusing") { AddUnique(Flags, "CPF_Net"); }
			}
			if (Prop.Access == "protected")
			{
				AddUnique(Flags, "CPF_Protected");
				AddUnique(Flags, "CPF_NativeAccessSpecifierProtected");
			}
			else if (Prop.Access == "private")
			{
				AddUnique(Flags, "CPF_NativeAccessSpecifierPrivate");
			}
			else
			{
				AddUnique(Flags, "CPF_NativeAccessSpecifierPublic");
			}
			return Flags;
		}

		bool HasSpecifier(const std::vector<FSpecifier>& Specifiers, const char* Name)
		{
			for (const FSpecifier& Specifier : Specifiers)
			{
				if (ToLower(Specifier.Key) == Name)
				{
					return true;
				}
			}
			return false;
		}

		// Parameter declaration text as written (without default values), for generated event wrappers.
		std::string ParamDeclText(const FParamDecl& Param)
		{
			std::string Text = Param.Type.bConst && !Param.Type.bPointer ? "const " : "";
			Text += Param.Type.ValueTypeText();
			if (Param.Type.bReference)
			{
				Text += "&";
			}
			return Text + " " + Param.Name;
		}

		class FGenerator
		{
		public:
			FGenerator(const FHeaderDecl& InHeader, const FGeneratorOptions& InOptions)
				: Header(InHeader), Options(InOptions), PackageName("/Script/" + InOptions.ModuleName)
			{
			}

			FGeneratedCode Run()
			{
				FGeneratedCode Code;
				Code.Header = GenerateHeader();
				Code.Source = GenerateSource();
				return Code;
			}

		private:
			const FHeaderDecl& Header;
			const FGeneratorOptions& Options;
			std::string PackageName;
			std::set<std::string> ExternalClasses;
			int VariableCounter = 0;

			std::string BodyMacroName(const FStructDecl& Decl) const
			{
				return Header.FileId + "_" + std::to_string(Decl.GeneratedBodyLine) + (Decl.bIsClass && Decl.bLegacyBody ? "_GENERATED_BODY_LEGACY" : "_GENERATED_BODY");
			}

			static std::string ParmsStructName(const FStructDecl& Class, const FFunctionDecl& Func)
			{
				return StripPrefix(Class.Name) + "_event" + Func.Name + "_Parms";
			}

			static bool HasParms(const FFunctionDecl& Func)
			{
				return Func.bHasReturn || !Func.Params.empty();
			}

			bool NeedsImplementationDecl(const FStructDecl& Class, const FFunctionDecl& Func) const
			{
				if (!HasSpecifier(Func.Specifiers, "blueprintnativeevent"))
				{
					return false;
				}
				const std::string Name = Func.Name + "_Implementation";
				return std::find(Class.DeclaredMembers.begin(), Class.DeclaredMembers.end(), Name) == Class.DeclaredMembers.end();
			}

			std::string FunctionSignature(const FFunctionDecl& Func, const std::string& Name) const
			{
				std::vector<std::string> Params;
				for (const FParamDecl& Param : Func.Params)
				{
					Params.push_back(ParamDeclText(Param));
				}
				std::string Return = Func.bHasReturn ? Func.ReturnType.ValueTypeText() : "void";
				return Return + " " + Name + "(" + Join(Params, ", ") + ")" + (Func.bConst ? " const" : "");
			}

			std::string GenerateHeader()
			{
				std::ostringstream Out;
				const std::string Guard = Options.ModuleName + "_" + Header.BaseName + "_generated_h";
				Out << "// Reflection declarations generated by HeaderTool from " << Header.ModuleRelativePath << ". Do not edit.\n";
				Out << "#include \"UObject/ObjectMacros.h\"\n\n";
				Out << "#ifdef " << Guard << "\n";
				Out << "#error \"" << Header.BaseName << ".generated.h already included, missing '#pragma once' in " << Header.BaseName << ".h\"\n";
				Out << "#endif\n";
				Out << "#define " << Guard << "\n\n";
				Out << "#undef CURRENT_FILE_ID\n";
				Out << "#define CURRENT_FILE_ID " << Header.FileId << "\n\n";

				if (!Header.Classes.empty())
				{
					Out << "class UClass;\n";
				}
				if (!Header.Structs.empty())
				{
					Out << "class UScriptStruct;\n";
				}

				for (const FStructDecl& Class : Header.Classes)
				{
					WriteClassBodyMacro(Out, Class);
				}
				for (const FStructDecl& Struct : Header.Structs)
				{
					Out << "// " << Struct.Name << "\n";
					Out << "#define " << BodyMacroName(Struct) << " \\\n";
					Out << "\tfriend struct Z_Construct_UScriptStruct_" << Struct.Name << "_Statics; \\\n";
					if (!Struct.SuperName.empty())
					{
						Out << "\ttypedef " << Struct.SuperName << " Super; \\\n";
					}
					Out << "\tstatic " << Options.ApiMacro << " class UScriptStruct* StaticStruct();\n\n";
				}
				for (const FEnumDecl& Enum : Header.Enums)
				{
					Out << "// " << Enum.Name << "\n";
					if (!Enum.UnderlyingType.empty())
					{
						Out << "enum " << (Enum.bScoped ? "class " : "") << Enum.Name << " : " << Enum.UnderlyingType << ";\n";
						Out << "template<> " << Options.ApiMacro << " UEnum* StaticEnum<" << Enum.Name << ">();\n\n";
					}
					else
					{
						Out << "// (declared by the enum's definition; StaticEnum<" << Enum.Name << ">() is defined in " << Header.BaseName << ".gen.cpp)\n\n";
					}
				}
				return Out.str();
			}

			void WriteClassBodyMacro(std::ostringstream& Out, const FStructDecl& Class)
			{
				const std::string& Name = Class.Name;
				const std::string& Api = Options.ApiMacro;
				std::vector<std::string> Lines;
				Lines.push_back("public:");
				Lines.push_back("\ttypedef " + Class.SuperName + " Super;");
				Lines.push_back("\ttypedef " + Name + " ThisClass;");
				Lines.push_back("\tstatic " + Api + " UClass* StaticClass();");
				Lines.push_back("\tstatic const TCHAR* StaticPackage() { return " + Literal(PackageName) + "; }");
				Lines.push_back("\tfriend struct Z_Construct_UClass_" + Name + "_Statics;");
				for (const FFunctionDecl& Func : Class.Functions)
				{
					Lines.push_back("\tDECLARE_FUNCTION(exec" + Func.Name + ");");
					if (NeedsImplementationDecl(Class, Func))
					{
						Lines.push_back("\tvirtual " + FunctionSignature(Func, Func.Name + "_Implementation") + ";");
					}
				}
				// Construction hook for NewObject: the FObjectInitializer constructor when the class has one, else the
				// default constructor. A class without constructors inherits its super class's constructors.
				if (Class.bLegacyBody)
				{
					Lines.push_back("\t" + Name + "(const FObjectInitializer& ObjectInitializer);");
				}
				else if (!Class.bHasAnyConstructor)
				{
					Lines.push_back("\tusing Super::Super;");
				}
				Lines.push_back("\tDEFINE_NEWOBJECT_CONSTRUCTOR_CALL(" + Name + ")");
				if (Class.bHasAnyConstructor || Class.bLegacyBody)
				{
					Lines.push_back("\t" + Name + "(" + Name + "&&) = delete;");
					Lines.push_back("\t" + Name + "(const " + Name + "&) = delete;");
				}
				Lines.push_back(Class.bLegacyBody ? "public:" : "private:");

				Out << "// " << Name << "\n";
				Out << "#define " << BodyMacroName(Class) << " \\\n";
				for (size_t I = 0; I < Lines.size(); ++I)
				{
					Out << Lines[I] << (I + 1 < Lines.size() ? " \\\n" : "\n");
				}
				Out << "\n";
			}

			std::string NewVariable()
			{
				return "NewProp_" + std::to_string(VariableCounter++);
			}

			std::string ClassGetter(const std::string& ClassName)
			{
				ExternalClasses.insert(ClassName);
				return "Z_Construct_UClass_" + ClassName + "_NoRegister()";
			}

			// Writes statements that create a property of Type owned by Owner; returns the variable holding it.
			// bKeepVariable: the caller uses the returned variable (for metadata).
			std::string EmitProperty(std::ostringstream& Out, const std::string& Indent, const FPropertyType& Type, const std::string& Owner, bool bOwnerIsProperty,
				const std::string& Name, const std::string& Offset, std::vector<std::string> Flags, bool bKeepVariable)
			{
				const bool bHasChildren = Type.Kind == EPropertyKind::Array || Type.Kind == EPropertyKind::Set || Type.Kind == EPropertyKind::Map || Type.Kind == EPropertyKind::Enum;
				const std::string Var = (bKeepVariable || bHasChildren) ? NewVariable() : std::string();
				const std::string Common = Owner + ", " + Literal(Name) + ", RF_Public | RF_Transient | RF_MarkAsNative, " + Offset + ", ";
				if (Type.bObjectWrapper)
				{
					AddUnique(Flags, "CPF_UObjectWrapper");
				}
				const std::string FlagText = FlagsExpr("EPropertyFlags", Flags, "CPF_None");
				std::string PropertyClass;
				std::string Extra;
				switch (Type.Kind)
				{
				case EPropertyKind::Bool: PropertyClass = "FBoolProperty"; break;
				case EPropertyKind::Int8: PropertyClass = "FInt8Property"; break;
				case EPropertyKind::Int16: PropertyClass = "FInt16Property"; break;
				case EPropertyKind::Int: PropertyClass = "FIntProperty"; break;
				case EPropertyKind::Int64: PropertyClass = "FInt64Property"; break;
				case EPropertyKind::Byte: PropertyClass = "FByteProperty"; break;
				case EPropertyKind::UInt16: PropertyClass = "FUInt16Property"; break;
				case EPropertyKind::UInt32: PropertyClass = "FUInt32Property"; break;
				case EPropertyKind::UInt64: PropertyClass = "FUInt64Property"; break;
				case EPropertyKind::Float: PropertyClass = "FFloatProperty"; break;
				case EPropertyKind::Double: PropertyClass = "FDoubleProperty"; break;
				case EPropertyKind::Str: PropertyClass = "FStrProperty"; break;
				case EPropertyKind::Name: PropertyClass = "FNameProperty"; break;
				case EPropertyKind::Text: PropertyClass = "FTextProperty"; break;
				case EPropertyKind::ByteEnum: PropertyClass = "FByteProperty"; Extra = ", ::StaticEnum<" + Type.TypeName + ">()"; break;
				case EPropertyKind::Enum: PropertyClass = "FEnumProperty"; Extra = ", ::StaticEnum<" + Type.TypeName + ">()"; break;
				case EPropertyKind::Struct: PropertyClass = "FStructProperty"; Extra = ", ::StaticStruct<" + Type.TypeName + ">()"; break;
				case EPropertyKind::StructOrDelegate: PropertyClass = "FProperty"; break;
				case EPropertyKind::Object: PropertyClass = "FObjectProperty"; Extra = ", " + ClassGetter(Type.TypeName); break;
				case EPropertyKind::Class: PropertyClass = "FClassProperty"; Extra = ", " + ClassGetter(Type.TypeName); break;
				case EPropertyKind::WeakObject: PropertyClass = "FWeakObjectProperty"; Extra = ", " + ClassGetter(Type.TypeName); break;
				case EPropertyKind::Delegate: PropertyClass = "FDelegateProperty"; Extra = ", TPropertyValueOps<" + Type.CppType + ">::Get()"; break;
				case EPropertyKind::MulticastDelegate: PropertyClass = "FMulticastInlineDelegateProperty"; Extra = ", TPropertyValueOps<" + Type.CppType + ">::Get()"; break;
				case EPropertyKind::Array: PropertyClass = "FArrayProperty"; Extra = ", TScriptArrayOps<" + Type.CppType + ">::Get()"; break;
				case EPropertyKind::Set: PropertyClass = "FSetProperty"; Extra = ", TScriptSetOps<" + Type.CppType + ">::Get()"; break;
				case EPropertyKind::Map: PropertyClass = "FMapProperty"; Extra = ", TScriptMapOps<" + Type.CppType + ">::Get()"; break;
				}
				const std::string Expression = Type.Kind == EPropertyKind::StructOrDelegate
					? "NewStructOrDelegateProperty<" + Type.TypeName + ">(" + Common + FlagText + ")"
					: "new " + PropertyClass + "(" + Common + FlagText + Extra + ")";

				// Properties of a struct register with it when constructed; inner properties of a container (or the
				// number property of an enum) are handed to their owner once they are complete.
				const std::string Declaration = Var.empty() ? std::string() : PropertyClass + "* " + Var + " = ";
				if (!bOwnerIsProperty)
				{
					Out << Indent << Declaration << Expression << ";\n";
				}
				else if (Var.empty())
				{
					Out << Indent << Owner << "->AddCppProperty(" << Expression << ");\n";
				}
				else
				{
					Out << Indent << Declaration << Expression << ";\n";
					Out << Indent << Owner << "->AddCppProperty(" << Var << ");\n";
				}

				switch (Type.Kind)
				{
				case EPropertyKind::Enum:
					Out << Indent << "NewEnumUnderlyingProperty<" << Type.TypeName << ">(" << Var << ");\n";
					break;
				case EPropertyKind::Array:
				case EPropertyKind::Set:
					EmitProperty(Out, Indent, Type.Inner[0], Var, true, Name, "0", {}, false);
					break;
				case EPropertyKind::Map:
					EmitProperty(Out, Indent, Type.Inner[0], Var, true, Name + "_Key", "0", {}, false);
					EmitProperty(Out, Indent, Type.Inner[1], Var, true, Name, "0", {}, false);
					break;
				default:
					break;
				}
				return Var;
			}

			void EmitMetaData(std::ostringstream& Out, const std::string& Indent, const std::string& Target, const FMetaData& Meta)
			{
				for (const auto& [Key, Value] : Meta)
				{
					Out << Indent << Target << "->SetMetaData(" << Literal(Key) << ", " << Literal(Value) << ");\n";
				}
			}

			FMetaData WithModulePath(FMetaData Meta) const
			{
				Meta.emplace_back("ModuleRelativePath", Header.ModuleRelativePath);
				return Meta;
			}

			void EmitStructProperties(std::ostringstream& Out, const std::string& Indent, const FStructDecl& Decl, const std::string& Owner)
			{
				for (const FPropertyDecl& Prop : Decl.Properties)
				{
					const std::string Offset = "STRUCT_OFFSET(" + Decl.Name + ", " + Prop.Name + ")";
					Out << Indent << "{\n";
					const std::string Var = EmitProperty(Out, Indent + "\t", Prop.Resolved, Owner, false, Prop.Name, Offset, PropertyFlags(Prop), true);
					EmitMetaData(Out, Indent + "\t", Var, WithModulePath(Prop.Meta));
					Out << Indent << "}\n";
				}
			}

			std::string GenerateSource()
			{
				std::ostringstream Body;
				std::vector<std::string> ClassGetters;
				std::vector<std::string> StructGetters;
				std::vector<std::string> EnumGetters;

				for (const FEnumDecl& Enum : Header.Enums)
				{
					WriteEnum(Body, Enum);
					EnumGetters.push_back("&StaticEnum<" + Enum.Name + ">");
				}
				for (const FStructDecl& Struct : Header.Structs)
				{
					WriteStruct(Body, Struct);
					StructGetters.push_back("&" + Struct.Name + "::StaticStruct");
				}
				for (const FStructDecl& Class : Header.Classes)
				{
					WriteClass(Body, Class);
					ClassGetters.push_back("&" + Class.Name + "::StaticClass");
				}

				std::ostringstream Out;
				Out << "// Reflection code generated by HeaderTool from " << Header.ModuleRelativePath << ". Do not edit.\n";
				Out << "#include \"UObject/GeneratedCppIncludes.h\"\n";
				Out << "#include \"" << Header.IncludePath << "\"\n\n";
				Out << "#ifdef __GNUC__\n#pragma GCC diagnostic ignored \"-Winvalid-offsetof\"\n#endif\n\n";

				std::set<std::string> Own;
				for (const FStructDecl& Class : Header.Classes)
				{
					Own.insert(Class.Name);
				}
				for (const std::string& ClassName : ExternalClasses)
				{
					if (!Own.count(ClassName))
					{
						Out << "DLLIMPORT UClass* Z_Construct_UClass_" << ClassName << "_NoRegister();\n";
					}
				}
				for (const std::string& ClassName : Own)
				{
					Out << Options.ApiMacro << " UClass* Z_Construct_UClass_" << ClassName << "_NoRegister();\n";
				}
				Out << "\n" << Body.str();

				// Registration when the module's library is loaded. The names carry the header's id, so that a unity
				// build of the module's files (this file among them) does not define them twice.
				const std::string ClassList = "Z_CompiledInClasses_" + Header.FileId;
				const std::string StructList = "Z_CompiledInStructs_" + Header.FileId;
				const std::string EnumList = "Z_CompiledInEnums_" + Header.FileId;
				Out << "namespace\n{\n";
				auto WriteList = [&Out](const char* Type, const std::string& Name, const std::vector<std::string>& Getters)
				{
					if (Getters.empty())
					{
						return;
					}
					Out << "\t" << Type << " (*const " << Name << "[])() = { " << Join(Getters, ", ") << " };\n";
				};
				WriteList("UClass*", ClassList, ClassGetters);
				WriteList("UScriptStruct*", StructList, StructGetters);
				WriteList("UEnum*", EnumList, EnumGetters);
				Out << "\tconst UE::CoreUObject::Private::FCompiledInRegistrar Z_CompiledInDefer_" << Header.FileId << "(" << Literal(PackageName) << ",\n";
				Out << "\t\t" << (ClassGetters.empty() ? "nullptr" : ClassList) << ", " << ClassGetters.size() << ",\n";
				Out << "\t\t" << (StructGetters.empty() ? "nullptr" : StructList) << ", " << StructGetters.size() << ",\n";
				Out << "\t\t" << (EnumGetters.empty() ? "nullptr" : EnumList) << ", " << EnumGetters.size() << ");\n";
				Out << "}\n";
				return Out.str();
			}

			void WriteEnum(std::ostringstream& Out, const FEnumDecl& Enum)
			{
				const std::string Statics = "Z_Construct_UEnum_" + Enum.Name + "_Statics";
				Out << "// " << Enum.Name << "\n";
				Out << "struct " << Statics << "\n{\n";
				Out << "\tstatic constexpr UE::CoreUObject::Private::FEnumeratorParam Enumerators[] = {\n";
				for (const FEnumeratorDecl& Value : Enum.Enumerators)
				{
					const std::string StoredName = Enum.bScoped ? Enum.Name + "::" + Value.Name : Value.Name;
					Out << "\t\t{ " << Literal(StoredName) << ", (int64)" << Enum.Name << "::" << Value.Name << " },\n";
				}
				if (Enum.Enumerators.empty())
				{
					Out << "\t\t{ nullptr, 0 },\n";
				}
				Out << "\t};\n";
				Out << "\tstatic void Construct(UEnum* Enum)\n\t{\n";
				EmitMetaData(Out, "\t\t", "Enum", WithModulePath(Enum.Meta));
				for (size_t I = 0; I < Enum.Enumerators.size(); ++I)
				{
					for (const auto& [Key, Value] : Enum.Enumerators[I].Meta)
					{
						Out << "\t\tEnum->SetMetaData(" << Literal(Key) << ", " << Literal(Value) << ", " << I << ");\n";
					}
				}
				Out << "\t}\n";
				Out << "};\n";
				Out << "template<> " << Options.ApiMacro << " UEnum* StaticEnum<" << Enum.Name << ">()\n{\n";
				Out << "\tstatic UEnum* Enum = nullptr;\n";
				Out << "\tif (!Enum)\n\t{\n";
				Out << "\t\tstatic const UE::CoreUObject::Private::FEnumParams Params = { " << Literal(Enum.Name) << ", " << Literal(PackageName) << ", "
					<< Statics << "::Enumerators, " << Enum.Enumerators.size() << ", UEnum::ECppForm::" << (Enum.bScoped ? "EnumClass" : "Regular")
					<< ", " << Literal(Enum.Name) << ", &" << Statics << "::Construct };\n";
				Out << "\t\tUE::CoreUObject::Private::ConstructEnum(Enum, Params);\n";
				Out << "\t}\n";
				Out << "\treturn Enum;\n";
				Out << "}\n\n";
			}

			void WriteStruct(std::ostringstream& Out, const FStructDecl& Struct)
			{
				const std::string Statics = "Z_Construct_UScriptStruct_" + Struct.Name + "_Statics";
				Out << "// " << Struct.Name << "\n";
				Out << "struct " << Statics << "\n{\n";
				Out << "\tstatic void Construct(UScriptStruct* Struct)\n\t{\n";
				Out << "\t\tusing namespace UE::CoreUObject::Private;\n";
				EmitStructProperties(Out, "\t\t", Struct, "Struct");
				FMetaData Meta = Struct.Meta;
				if (HasSpecifier(Struct.Specifiers, "blueprinttype"))
				{
					SetMeta(Meta, "BlueprintType", "true");
				}
				EmitMetaData(Out, "\t\t", "Struct", WithModulePath(Meta));
				Out << "\t}\n";
				Out << "};\n";
				Out << "UScriptStruct* " << Struct.Name << "::StaticStruct()\n{\n";
				Out << "\tstatic UScriptStruct* Struct = nullptr;\n";
				Out << "\tif (!Struct)\n\t{\n";
				Out << "\t\tstatic const UE::CoreUObject::Private::FStructParams Params = { " << Literal(StripPrefix(Struct.Name)) << ", " << Literal(PackageName)
					<< ", &UE::CoreUObject::Private::TCppStructOps<" << Struct.Name << ">::Get, "
					<< (Struct.SuperName.empty() ? std::string("nullptr") : "&::StaticStruct<" + Struct.SuperName + ">") << ", &" << Statics << "::Construct };\n";
				Out << "\t\tUE::CoreUObject::Private::ConstructScriptStruct(Struct, Params);\n";
				Out << "\t}\n";
				Out << "\treturn Struct;\n";
				Out << "}\n\n";
			}

			std::vector<std::string> ClassFlags(const FStructDecl& Class, std::vector<std::string>& Cleared, std::string& ConfigName, FMetaData& Meta) const
			{
				std::vector<std::string> Flags = { "CLASS_Native" };
				if (!Class.ApiMacro.empty())
				{
					AddUnique(Flags, "CLASS_RequiredAPI");
				}
				for (const FSpecifier& Specifier : Class.Specifiers)
				{
					const std::string Key = ToLower(Specifier.Key);
					if (Key == "config") { AddUnique(Flags, "CLASS_Config"); ConfigName = Specifier.Value; }
					else if (Key == "abstract") { AddUnique(Flags, "CLASS_Abstract"); }
					else if (Key == "transient") { AddUnique(Flags, "CLASS_Transient"); }
					else if (Key == "nontransient") { AddUnique(Cleared, "CLASS_Transient"); }
					else if (Key == "defaultconfig") { AddUnique(Flags, "CLASS_DefaultConfig"); }
					else if (Key == "globaluserconfig") { AddUnique(Flags, "CLASS_GlobalUserConfig"); }
					else if (Key == "projectuserconfig") { AddUnique(Flags, "CLASS_ProjectUserConfig"); }
					else if (Key == "perobjectconfig") { AddUnique(Flags, "CLASS_PerObjectConfig"); }
					else if (Key == "configdonotcheckdefaults") { AddUnique(Flags, "CLASS_ConfigDoNotCheckDefaults"); }
					else if (Key == "editinlinenew") { AddUnique(Flags, "CLASS_EditInlineNew"); }
					else if (Key == "noteditinlinenew") { AddUnique(Cleared, "CLASS_EditInlineNew"); }
					else if (Key == "defaulttoinstanced") { AddUnique(Flags, "CLASS_DefaultToInstanced"); }
					else if (Key == "minimalapi") { AddUnique(Flags, "CLASS_MinimalAPI"); }
					else if (Key == "const") { AddUnique(Flags, "CLASS_Const"); }
					else if (Key == "notplaceable") { AddUnique(Flags, "CLASS_NotPlaceable"); }
					else if (Key == "placeable") { AddUnique(Cleared, "CLASS_NotPlaceable"); }
					else if (Key == "hidden") { AddUnique(Flags, "CLASS_Hidden"); }
					else if (Key == "deprecated") { AddUnique(Flags, "CLASS_Deprecated"); }
					else if (Key == "collapsecategories") { AddUnique(Flags, "CLASS_CollapseCategories"); }
					else if (Key == "dontcollapsecategories") { AddUnique(Cleared, "CLASS_CollapseCategories"); }
					else if (Key == "hidedropdown") { AddUnique(Flags, "CLASS_HideDropDown"); }
					else if (Key == "optional") { AddUnique(Flags, "CLASS_Optional"); }
					else if (Key == "blueprinttype") { SetMeta(Meta, "BlueprintType", "true"); }
					else if (Key == "notblueprinttype") { SetMeta(Meta, "NotBlueprintType", "true"); }
					else if (Key == "blueprintable") { SetMeta(Meta, "IsBlueprintBase", "true"); SetMeta(Meta, "BlueprintType", "true"); }
					else if (Key == "notblueprintable") { SetMeta(Meta, "IsBlueprintBase", "false"); }
					else if (Key == "classgroup") { SetMeta(Meta, "ClassGroupNames", Specifier.Value); }
				}
				return Flags;
			}

			void WriteClass(std::ostringstream& Out, const FStructDecl& Class)
			{
				const std::string& Name = Class.Name;
				const std::string Statics = "Z_Construct_UClass_" + Name + "_Statics";
				Out << "// " << Name << "\n";

				// Parameter structs and native thunks of the functions.
				for (const FFunctionDecl& Func : Class.Functions)
				{
					const std::string Parms = ParmsStructName(Class, Func);
					if (HasParms(Func))
					{
						Out << "struct " << Parms << "\n{\n";
						for (const FParamDecl& Param : Func.Params)
						{
							Out << "\t" << Param.Resolved.CppType << " " << Param.Name << ";\n";
						}
						if (Func.bHasReturn)
						{
							Out << "\t" << Func.ResolvedReturn.CppType << " ReturnValue;\n";
						}
						Out << "};\n";
					}
					const bool bImplementable = HasSpecifier(Func.Specifiers, "blueprintimplementableevent");
					const bool bNativeEvent = HasSpecifier(Func.Specifiers, "blueprintnativeevent");
					Out << "DEFINE_FUNCTION(" << Name << "::exec" << Func.Name << ")\n{\n";
					if (!bImplementable)
					{
						std::vector<std::string> Args;
						for (const FParamDecl& Param : Func.Params)
						{
							Args.push_back("Parms." + Param.Name);
						}
						if (HasParms(Func))
						{
							Out << "\t" << Parms << "& Parms = *reinterpret_cast<" << Parms << "*>(Stack.Locals);\n";
						}
						const std::string Callee = (Func.bStatic ? "ThisClass::" : "P_THIS->") + Func.Name + (bNativeEvent ? "_Implementation" : "");
						Out << "\t" << (Func.bHasReturn ? "Parms.ReturnValue = " : "") << Callee << "(" << Join(Args, ", ") << ");\n";
					}
					Out << "}\n";
					// Events: the native entry point calls through reflection.
					if (bImplementable || bNativeEvent)
					{
						Out << FunctionSignature(Func, Name + "::" + Func.Name) << "\n{\n";
						if (HasParms(Func))
						{
							Out << "\t" << Parms << " Parms;\n";
							for (const FParamDecl& Param : Func.Params)
							{
								Out << "\tParms." << Param.Name << " = " << Param.Name << ";\n";
							}
						}
						Out << "\tconst_cast<" << Name << "*>(this)->ProcessEvent(FindFunctionChecked(" << Literal(Func.Name) << "), " << (HasParms(Func) ? "&Parms" : "nullptr") << ");\n";
						for (const FParamDecl& Param : Func.Params)
						{
							if (Param.Type.bReference && !Param.Type.bConst)
							{
								Out << "\t" << Param.Name << " = Parms." << Param.Name << ";\n";
							}
						}
						if (Func.bHasReturn)
						{
							Out << "\treturn Parms.ReturnValue;\n";
						}
						Out << "}\n";
					}
				}

				Out << "struct " << Statics << "\n{\n";
				for (const FFunctionDecl& Func : Class.Functions)
				{
					const std::string Parms = ParmsStructName(Class, Func);
					Out << "\tstatic void ConstructFunction_" << Func.Name << "(UFunction* Function)\n\t{\n";
					Out << "\t\tusing namespace UE::CoreUObject::Private;\n";
					for (const FParamDecl& Param : Func.Params)
					{
						std::vector<std::string> Flags = { "CPF_Parm" };
						if (Param.Type.bReference && !Param.Type.bConst)
						{
							Flags.push_back("CPF_OutParm");
							Flags.push_back("CPF_ReferenceParm");
						}
						else if (Param.Type.bConst && !Param.Type.bPointer)
						{
							Flags.push_back("CPF_ConstParm");
						}
						Out << "\t\t{\n";
						EmitProperty(Out, "\t\t\t", Param.Resolved, "Function", false, Param.Name, "STRUCT_OFFSET(" + Parms + ", " + Param.Name + ")", Flags, false);
						Out << "\t\t}\n";
					}
					if (Func.bHasReturn)
					{
						Out << "\t\t{\n";
						EmitProperty(Out, "\t\t\t", Func.ResolvedReturn, "Function", false, "ReturnValue", "STRUCT_OFFSET(" + Parms + ", ReturnValue)", { "CPF_Parm", "CPF_OutParm", "CPF_ReturnParm" }, false);
						Out << "\t\t}\n";
					}
					FMetaData Meta = Func.Meta;
					for (const FParamDecl& Param : Func.Params)
					{
						if (Param.bHasDefault)
						{
							SetMeta(Meta, "CPP_Default_" + Param.Name, Param.DefaultValue);
						}
					}
					if (HasSpecifier(Func.Specifiers, "callineditor"))
					{
						SetMeta(Meta, "CallInEditor", "true");
					}
					EmitMetaData(Out, "\t\t", "Function", WithModulePath(Meta));
					Out << "\t}\n";
				}

				Out << "\tstatic void Construct(UClass* Class)\n\t{\n";
				Out << "\t\tusing namespace UE::CoreUObject::Private;\n";
				EmitStructProperties(Out, "\t\t", Class, "Class");
				for (const FFunctionDecl& Func : Class.Functions)
				{
					const std::string Parms = ParmsStructName(Class, Func);
					std::vector<std::string> Flags;
					const bool bImplementable = HasSpecifier(Func.Specifiers, "blueprintimplementableevent");
					const bool bNativeEvent = HasSpecifier(Func.Specifiers, "blueprintnativeevent");
					if (!bImplementable)
					{
						Flags.push_back("FUNC_Native");
					}
					if (bImplementable || bNativeEvent)
					{
						Flags.push_back("FUNC_Event");
						Flags.push_back("FUNC_BlueprintEvent");
					}
					else
					{
						Flags.push_back("FUNC_Final");
					}
					Flags.push_back(Func.Access == "private" ? "FUNC_Private" : Func.Access == "protected" ? "FUNC_Protected" : "FUNC_Public");
					if (Func.bStatic) { Flags.push_back("FUNC_Static"); }
					if (Func.bConst) { Flags.push_back("FUNC_Const"); }
					if (HasSpecifier(Func.Specifiers, "blueprintcallable")) { AddUnique(Flags, "FUNC_BlueprintCallable"); }
					if (HasSpecifier(Func.Specifiers, "blueprintpure")) { AddUnique(Flags, "FUNC_BlueprintCallable"); AddUnique(Flags, "FUNC_BlueprintPure"); }
					if (HasSpecifier(Func.Specifiers, "exec")) { AddUnique(Flags, "FUNC_Exec"); }
					if (HasSpecifier(Func.Specifiers, "blueprintauthorityonly")) { AddUnique(Flags, "FUNC_BlueprintAuthorityOnly"); }
					if (HasSpecifier(Func.Specifiers, "blueprintcosmetic")) { AddUnique(Flags, "FUNC_BlueprintCosmetic"); }
					bool bOut = Func.bHasReturn;
					bool bDefaults = false;
					for (const FParamDecl& Param : Func.Params)
					{
						bOut = bOut || (Param.Type.bReference && !Param.Type.bConst);
						bDefaults = bDefaults || Param.bHasDefault;
					}
					if (bOut) { Flags.push_back("FUNC_HasOutParms"); }
					if (bDefaults) { Flags.push_back("FUNC_HasDefaults"); }
					Out << "\t\t{\n";
					Out << "\t\t\tstatic const FFunctionParams Params = { " << Literal(Func.Name) << ", " << FlagsExpr("EFunctionFlags", Flags, "FUNC_None") << ", "
						<< (HasParms(Func) ? "sizeof(" + Parms + "), alignof(" + Parms + ")" : std::string("0, 1")) << ", &" << Name << "::exec" << Func.Name
						<< ", &ConstructFunction_" << Func.Name << " };\n";
					Out << "\t\t\tConstructFunction(Class, Params);\n";
					Out << "\t\t}\n";
				}
				std::vector<std::string> Cleared;
				std::string ConfigName;
				FMetaData Meta = Class.Meta;
				const std::vector<std::string> Flags = ClassFlags(Class, Cleared, ConfigName, Meta);
				SetMeta(Meta, "IncludePath", Header.IncludePath);
				EmitMetaData(Out, "\t\t", "Class", WithModulePath(Meta));
				Out << "\t}\n";
				Out << "};\n";

				Out << "UClass* " << Name << "::StaticClass()\n{\n";
				Out << "\tstatic UClass* Class = nullptr;\n";
				Out << "\tif (!Class)\n\t{\n";
				Out << "\t\tstatic const UE::CoreUObject::Private::FClassParams Params = { " << Literal(StripPrefix(Name)) << ", " << Literal(PackageName)
					<< ", sizeof(" << Name << "), alignof(" << Name << "), &" << Name << "::__DefaultConstructor, &" << Name << "::Super::StaticClass, "
					<< FlagsExpr("EClassFlags", Flags, "CLASS_None") << ", " << FlagsExpr("EClassFlags", Cleared, "CLASS_None") << ", "
					<< (ConfigName.empty() ? std::string("nullptr") : Literal(ConfigName)) << ", &" << Statics << "::Construct };\n";
				Out << "\t\tUE::CoreUObject::Private::ConstructClass(Class, Params);\n";
				Out << "\t}\n";
				Out << "\treturn Class;\n";
				Out << "}\n";
				Out << Options.ApiMacro << " UClass* Z_Construct_UClass_" << Name << "_NoRegister()\n{\n\treturn " << Name << "::StaticClass();\n}\n\n";
			}
		};
	}

	FGeneratedCode GenerateCode(const FHeaderDecl& Header, const FGeneratorOptions& Options)
	{
		FGenerator Generator(Header, Options);
		return Generator.Run();
	}
}
